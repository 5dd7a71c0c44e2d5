/*
 * Builds an eye::RestProgram on the rig's own pointer, keyboard, dialogs, clock and other services
 * over a SQLite store file, and gives tests helpers to make that store refuse writes, pump Qt
 * events until a condition holds, and drive rest ticks by hand. Settings written through set()
 * before start() are what the new program loads. refuseWrites() installs triggers in the file
 * itself, so it affects every write that comes after it.
 */
#include "RestRig.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <sqlite3.h>

#include <stdexcept>
#include <QThread>

namespace kewa::testing {

QString standbyFolder()
{
    return QStringLiteral(KEWA_TEST_INSTALL_DIR);
}

// The constructor already writes "pmbh", so each test starts with that value in its store.
RestRig::RestRig() : installFolder(standbyFolder())
{
    // A screen saver of its own, so its starts can be told apart.
    set([](store::Registry& r) { r.writeString(QStringLiteral("pmbh"), QStringLiteral("/usr/lib/hacks/drift")); });
}

void RestRig::start()
{
    program = std::make_unique<eye::RestProgram>(eye::ProgramServices{
        {pointer, keyboard, beeper, processes, dialogs, clock, uptime, screen, store.path(), installFolder, {}}, owner,
        random});
    QObject::connect(program.get(), &eye::RestProgram::ended, [this] { ++endings; });
}

void RestRig::refuseWrites(const QString& name)
{
    // An empty name gives the condition 1, which refuses every write.
    const QString condition = name.isEmpty() ? QStringLiteral("1") : QStringLiteral("NEW.name = '%1'").arg(name);
    // Both inserts and updates of registry_value are aborted, so new values and changed values
    // alike are refused.
    const QString sql = QStringLiteral("CREATE TRIGGER refuse_insert BEFORE INSERT ON registry_value WHEN %1"
                                       " BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                                       "CREATE TRIGGER refuse_update BEFORE UPDATE ON registry_value WHEN %1"
                                       " BEGIN SELECT RAISE(ABORT, 'refused'); END;")
                            .arg(condition);
    sqlite3* db = nullptr;
    sqlite3_open(store.path().toUtf8().constData(), &db);
    char* error = nullptr;
    const int result = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    sqlite3_free(error);
    sqlite3_close(db);
    // Throws so that a test cannot go on without the refusal it asked for.
    if (result != SQLITE_OK)
        throw std::runtime_error("cannot install the refusing trigger");
}

// Returns false once timeoutMs has passed, handling events for up to 20 ms between checks.
bool RestRig::waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return true;
}

// Returns the number of ticks run; it stops at limit even if the program has not ended.
int RestRig::tickUntilEnded(int limit)
{
    int ticks = 0;
    while (!ended() && ticks < limit) {
        rest().onTick();
        ++ticks;
    }
    return ticks;
}

} // namespace kewa::testing
