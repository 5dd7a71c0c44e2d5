// Programs started in groups of their own: ending a group takes what the program started
// with it, a program deaf to TERM is killed after the grace period, and nothing outlives
// the set. Real processes, run through sh.
#include "kewa/platform/ProcessGroups.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "ProcessProbe.h"

#include <functional>
#include <memory>

using kewa::platform::ProcessGroups;

namespace {

using kewa::testing::alive;
using kewa::testing::waitUntil;

struct Program {
    const char* name;
    const char* script; // $1: the file to write the child's id into
};

const Program kPrograms[] = {
    {"EndsOnTerm", "sleep 300 & echo $! > \"$1\"; wait"},
    {"DeafToTerm", "trap '' TERM; sleep 300 & echo $! > \"$1\"; while :; do wait; done"},
};

class ProcessGroupsTest : public ::testing::TestWithParam<Program> {
protected:
    // Starts the program and waits until its child is known.
    qint64 startProgram(ProcessGroups& groups)
    {
        const QString file = dir.filePath(QStringLiteral("child"));
        const qint64 id = groups.start(QStringLiteral("/bin/sh"),
                                       {QStringLiteral("-c"), QString::fromLatin1(GetParam().script),
                                        QStringLiteral("sh"), file});
        EXPECT_NE(id, 0);
        EXPECT_TRUE(waitUntil([&] { return QFile(file).size() > 0; }));
        QFile written(file);
        written.open(QIODevice::ReadOnly);
        child = written.readAll().trimmed().toLongLong();
        EXPECT_TRUE(alive(child));
        return id;
    }

    QTemporaryDir dir;
    qint64 child = 0;
};

std::string programName(const ::testing::TestParamInfo<Program>& info)
{
    return info.param.name;
}

TEST_P(ProcessGroupsTest, EndingTakesTheProgramAndWhatItStarted)
{
    ProcessGroups groups;
    int endings = 0;
    QObject::connect(&groups, &ProcessGroups::allEnded, [&] { ++endings; });
    const qint64 id = startProgram(groups);
    EXPECT_EQ(groups.running(), QList<qint64>{id});

    groups.endAll(); // returns at once; the rest happens in the event loop
    EXPECT_TRUE(waitUntil([&] { return groups.isEmpty(); }, 10 * ProcessGroups::kGraceMs));
    EXPECT_FALSE(alive(id));
    EXPECT_TRUE(waitUntil([&] { return !alive(child); }));
    EXPECT_EQ(endings, 1);
}

TEST_P(ProcessGroupsTest, NothingOutlivesTheSet)
{
    auto groups = std::make_unique<ProcessGroups>();
    const qint64 id = startProgram(*groups);
    groups.reset();
    EXPECT_FALSE(alive(id));
    // The child was killed with its group; only its collection by its new parent may lag.
    EXPECT_TRUE(waitUntil([&] { return !alive(child); }));
}

INSTANTIATE_TEST_SUITE_P(Programs, ProcessGroupsTest, ::testing::ValuesIn(kPrograms), programName);

TEST(ProcessGroups, ProgramsThatCannotRunLeaveNothingBehind)
{
    ProcessGroups groups;
    QList<qint64> ended;
    QObject::connect(&groups, &ProcessGroups::ended, [&](qint64 id) { ended.append(id); });
    EXPECT_EQ(groups.start(QString(), {}), 0);
    const qint64 missing = groups.start(QStringLiteral("/nonexistent/hack"), {QStringLiteral("-window-id")});
    EXPECT_TRUE(waitUntil([&] { return groups.isEmpty(); }));
    if (missing != 0) {
        EXPECT_EQ(ended, QList<qint64>{missing});
    }
}

TEST(ProcessGroups, ArgumentsReachTheProgramUntouched)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("arguments"));
    ProcessGroups groups;
    groups.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("printf '%s|' \"$@\" > \"$0\""), file,
                                             QStringLiteral("-window-id"), QStringLiteral("; touch x")});
    ASSERT_TRUE(waitUntil([&] { return groups.isEmpty(); }));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("-window-id|; touch x|"));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
