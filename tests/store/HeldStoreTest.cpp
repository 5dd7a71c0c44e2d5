// A program keeps its connection to the store for its whole life and opens more groups
// (and libraries may open connections of their own) in between. None of that may take
// away its hold on the store: when another program then closes the store as if it were
// the last one, it must not fold and delete the log that the first program still writes.
#include "kewa/store/Registry.h"
#include "kewa/testing/OtherPrograms.h"
#include "kewa/testing/TempStore.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using kewa::store::Registry;
using kewa::testing::TempStore;
using kewa::testing::integerSeenByAnotherProgram;
using kewa::testing::visitAndCloseStore;

namespace {

bool writeZhen(Registry& registry, qint32 value)
{
    if (!registry.openKey())
        return false;
    registry.writeInteger(QStringLiteral("zhen"), value);
    registry.closeKey();
    return registry.lastError().isEmpty();
}

// The ways a second connection comes to the same file inside the holding process.
struct SecondOpener {
    const char* name;
    std::function<bool(const QString& path)> openAndClose;
};

bool groupOnAnotherRegistry(const QString& path)
{
    Registry other(path);
    if (!other.openKey())
        return false;
    const bool seen = other.valueExists(QStringLiteral("zhen"));
    other.closeKey();
    return seen;
}

const SecondOpener kSecondOpeners[] = {
    {"AnotherRegistryWhileTheFirstLives", groupOnAnotherRegistry},
    {"ARegistryOnAnotherThread",
     [](const QString& path) {
         bool done = false;
         std::thread([&] { done = groupOnAnotherRegistry(path); }).join();
         return done;
     }},
    {"ALibrarysOwnSqliteConnection",
     [](const QString& path) {
         sqlite3* db = nullptr;
         const bool opened = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE,
                                             nullptr) == SQLITE_OK
                             && sqlite3_exec(db, "SELECT count(*) FROM registry_value", nullptr, nullptr, nullptr)
                                    == SQLITE_OK;
         return sqlite3_close(db) == SQLITE_OK && opened;
     }},
};

class HeldStore : public ::testing::TestWithParam<SecondOpener> {};

TEST_P(HeldStore, AWriteAfterASecondConnectionIsSeenAtOnceAndSurvivesAKill)
{
    // Not filled by this process: a connection of the test's own would hold the store too.
    TempStore store(false);
    const QString path = store.path();
    int toParent[2];
    int toChild[2];
    ASSERT_EQ(pipe(toParent), 0);
    ASSERT_EQ(pipe(toChild), 0);

    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        auto tell = [&](char byte) { return write(toParent[1], &byte, 1) == 1; };
        auto await = [&] {
            char byte = 0;
            return read(toChild[0], &byte, 1) == 1;
        };
        Registry held(path); // like the settings program's model: lives as long as the program
        if (!writeZhen(held, 1) || !GetParam().openAndClose(path) || !tell('1') || !await())
            _exit(1);
        if (!writeZhen(held, 2) || !tell('2'))
            _exit(2);
        pause(); // killed here
        _exit(0);
    }
    char step = 0;
    ASSERT_EQ(read(toParent[0], &step, 1), 1);
    ASSERT_EQ(step, '1') << "the writer failed before the other program's visit";

    EXPECT_TRUE(visitAndCloseStore(path));
    ASSERT_EQ(write(toChild[1], "w", 1), 1);
    ASSERT_EQ(read(toParent[0], &step, 1), 1);
    ASSERT_EQ(step, '2') << "the writer could not write after the visit";

    EXPECT_EQ(integerSeenByAnotherProgram(path, QStringLiteral("zhen")), 2)
        << "the write is not visible to another program";
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    EXPECT_EQ(integerSeenByAnotherProgram(path, QStringLiteral("zhen")), 2) << "the write was lost with the writer";
    for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]})
        close(fd);
}

INSTANTIATE_TEST_SUITE_P(SecondConnection, HeldStore, ::testing::ValuesIn(kSecondOpeners),
                         [](const ::testing::TestParamInfo<SecondOpener>& row) { return row.param.name; });

} // namespace
