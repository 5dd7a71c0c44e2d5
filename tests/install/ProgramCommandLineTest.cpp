// Every program's command line: --help and --version answer on standard output with status
// 0, anything a program does not take is refused with its usage on standard error and
// status 2, and in neither case does the program start: with a live X display, a store
// path and a maxim to show at hand, it leaves without a window, a store or a lock.
#include "kewa/testing/XvfbServer.h"
#include "kewa/testing/XvfbTools.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using namespace kewa::testing;

struct Program {
    const char* name;
    const char* path;
};

enum class Asked { Help, Version, UnknownOption, StrayArgument };

struct Case {
    Asked asked;
    const char* argument;
    int status;
    bool onStandardOutput; // else on standard error
    const char* begins;    // with the program's name after it for --version
};

const Case kCases[] = {
    {Asked::Help, "--help", 0, true, "usage: "},
    {Asked::Version, "--version", 0, true, ""},
    {Asked::UnknownOption, "--no-such-option", 2, false, "usage: "},
    {Asked::StrayArgument, "-x", 2, false, "usage: "},
};

const Program kPrograms[] = {
    {"eye", EYE_PATH},
    {"options", OPTIONS_PATH},
    {"qelm", QELM_PATH},
    {"kewareg", KEWAREG_PATH},
    {"resttimer", RESTTIMER_PATH},
    {"restnotice", RESTNOTICE_PATH},
};

using Row = std::tuple<Program, Case>;

void PrintTo(const Row& row, std::ostream* out)
{
    *out << std::get<0>(row).name << " " << std::get<1>(row).argument;
}

// A desktop on which any program that did start would come up: an X server, a store path
// and an install folder with a maxim to show.
class CommandLine : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override
    {
        QFile maxims(m_home.filePath(QStringLiteral("kewa.ini")));
        ASSERT_TRUE(maxims.open(QIODevice::WriteOnly));
        maxims.write("[d]\ndd=知足者常乐\n");
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = m_server.environment();
        environment.insert(QStringLiteral("KEWA_HOME"), m_home.path());
        environment.insert(QStringLiteral("KEWA_STORE"), storePath());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        return environment;
    }
    QString storePath() const { return m_home.filePath(QStringLiteral("config/store.sqlite")); }
    // What a start would have left: the store (and the timer's lock beside it), a window.
    void expectNothingStarted() const
    {
        EXPECT_FALSE(QDir(m_home.filePath(QStringLiteral("config"))).exists());
        EXPECT_TRUE(QDir(m_runtime.path()).isEmpty());
        EXPECT_EQ(childWindows(m_server.display(), 0), m_windowsBefore);
    }

    XvfbServer m_server{QSize(800, 600)};
    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
    QList<unsigned long> m_windowsBefore = childWindows(m_server.display(), 0);
};

TEST_P(CommandLine, AnswersOrRefusesAndStartsNothing)
{
    const auto& [program, asked] = GetParam();
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(QString::fromLatin1(program.path), {QString::fromLatin1(asked.argument)});
    // A program that started would not end by itself this soon.
    ASSERT_TRUE(process.waitForFinished(15000)) << "it started";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), asked.status);

    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    const QString err = QString::fromUtf8(process.readAllStandardError());
    const QString& said = asked.onStandardOutput ? out : err;
    EXPECT_TRUE((asked.onStandardOutput ? err : out).isEmpty()) << "on the other channel: "
                                                                 << (asked.onStandardOutput ? err : out).toStdString();
    const QString name = QString::fromLatin1(program.name);
    const QString begins = QString::fromLatin1(asked.begins) + name;
    EXPECT_TRUE(said.startsWith(begins)) << said.toStdString();
    EXPECT_TRUE(said.endsWith(u'\n'));
    if (asked.asked == Asked::Version) {
        EXPECT_TRUE(said.startsWith(name + QStringLiteral(" (kewa) "))) << said.toStdString();
    }
    if (asked.asked == Asked::Help) {
        EXPECT_TRUE(said.contains(QStringLiteral("--help"))) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("--version"))) << said.toStdString();
    }
    expectNothingStarted();
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, CommandLine,
                         ::testing::Combine(::testing::ValuesIn(kPrograms), ::testing::ValuesIn(kCases)),
                         [](const auto& row) {
                             std::string name = std::string(std::get<0>(row.param).name) + "_";
                             for (const char c : std::string(std::get<1>(row.param).argument))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// Its help into a pipe nobody reads any more (`eye --help | true`): the write fails, the
// program still ends with 0 instead of dying of SIGPIPE.
class ClosedOutput : public ::testing::TestWithParam<Program> {};

TEST_P(ClosedOutput, HelpIntoAClosedPipeEndsWithZero)
{
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    ::close(pipeEnds[0]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    const std::string path = GetParam().path;
    char* const arguments[] = {const_cast<char*>(path.c_str()), const_cast<char*>("--help"), nullptr};
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, path.c_str(), &actions, nullptr, arguments, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, ClosedOutput, ::testing::ValuesIn(kPrograms),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
