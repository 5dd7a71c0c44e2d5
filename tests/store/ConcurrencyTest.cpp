// Several processes on one store file: the store must neither lose a value nor hand a
// caller SQLite's "database is locked", and a writer killed mid-group leaves the file
// whole with all or none of that group.
#include "kewa/store/Registry.h"
#include "kewa/testing/TempStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using kewa::store::Registry;
using kewa::store::StoreError;
using kewa::testing::TempStore;

namespace {

constexpr int kWriters = 3;
constexpr int kRounds = 150;

// Child body: each round one group that bumps a shared counter and writes its own value.
int writerProcess(const QString& path, int writer)
{
    try {
        for (int round = 1; round <= kRounds; ++round) {
            Registry registry(path);
            if (!registry.openKey())
                return 10;
            const qint32 counter = registry.readInteger("zhen");
            registry.writeInteger("zhen", counter + 1);
            registry.writeInteger(QStringLiteral("w%1").arg(writer), round);
            registry.writeString(QStringLiteral("t%1").arg(writer), QString::number(round));
            registry.closeKey();
            if (!registry.lastError().isEmpty())
                return 11;
        }
    } catch (const StoreError&) {
        return 12;
    }
    return 0;
}

TEST(StoreConcurrency, ThreeWritersLoseNothing)
{
    TempStore store;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
            _exit(writerProcess(store.path(), w));
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "a writer saw an error (10 open, 11 commit, 12 read/write)";
    }
    EXPECT_EQ(store.integer("zhen"), kWriters * kRounds);
    for (int w = 0; w < kWriters; ++w) {
        EXPECT_EQ(store.integer(QStringLiteral("w%1").arg(w)), kRounds);
        EXPECT_EQ(store.text(QStringLiteral("t%1").arg(w)), QString::number(kRounds));
    }
}

QString integrityCheck(const QString& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return QStringLiteral("cannot open");
    }
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr);
    QString result = QStringLiteral("no answer");
    if (sqlite3_step(stmt) == SQLITE_ROW)
        result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
}

TEST(StoreConcurrency, WriterKilledMidGroupLeavesAllOrNone)
{
    TempStore store;
    constexpr int kValues = 60;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(ready[0]);
        Registry registry(store.path());
        if (!registry.openKey())
            _exit(1);
        for (int i = 0; i < kValues; ++i) {
            registry.writeInteger(QStringLiteral("k%1").arg(i), 7);
            if (i == kValues / 2) {
                const char byte = 1;
                (void)!write(ready[1], &byte, 1); // half the group is written: kill me now
            }
        }
        pause(); // never closes the group
        _exit(0);
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);

    EXPECT_EQ(integrityCheck(store.path()), "ok");
    int present = 0;
    for (int i = 0; i < kValues; ++i)
        present += store.exists(QStringLiteral("k%1").arg(i)) ? 1 : 0;
    EXPECT_TRUE(present == 0 || present == kValues) << present << " of " << kValues << " values landed";
    EXPECT_EQ(store.integer("xxsj"), 3); // what was there before is whole
}

} // namespace
