// The store tool as users run it: the real binary on real store files.
#include "kewa/store/Registry.h"
#include "kewa/testing/TempStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using kewa::store::Registry;
using kewa::testing::TempStore;

namespace {

// Result of one run of the tool: the exit code, or -1 when the process did not end normally, and
// everything it wrote to standard output and standard error, read as UTF-8.
struct ToolRun {
    int status;
    QString out;
    QString err;
};

// Runs the built tool with `KEWA_STORE` set to the given store on top of the test's own
// environment, and waits up to 30 seconds. Every test chooses its store only through this
// variable, never through arguments.
ToolRun kewareg(const QString& store, const QStringList& args)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // `insert` replaces any `KEWA_STORE` already in the environment, so the caller's own setting
    // does not leak into the run.
    env.insert("KEWA_STORE", store);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KEWAREG_PATH), args);
    // Output is read only after the wait, so both channels hold all the tool wrote before it
    // ended.
    process.waitForFinished(30000);
    // A crash maps to -1. No case expects -1, so a crash fails every status check.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// Writes the bytes to a file of that name in the temporary folder and returns its full path. Open
// and write results are not checked, so a failure only shows later as a tool error.
QString writeFile(const QTemporaryDir& dir, const char* name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

// A second init must add no value and must not reset a value the user changed. For example, the
// first dump has `xxsj` as 3, and the set makes it 6. The second init then reports 0 added, and
// its dump differs from the first only in that one line.
TEST(Kewareg, InitTwiceChangesNothingTheSecondTime)
{
    QTemporaryDir dir;
    const QString store = dir.filePath("store.sqlite");
    ASSERT_EQ(kewareg(store, {"init"}).status, 0);
    const QString first = kewareg(store, {"dump"}).out;
    ASSERT_EQ(kewareg(store, {"set", "xxsj", "integer", "6"}).status, 0);
    const ToolRun second = kewareg(store, {"init"});
    EXPECT_EQ(second.status, 0);
    EXPECT_TRUE(second.out.contains(" 0 value(s) added")) << second.out.toStdString();
    QString expected = first;
    // The user's set is the only change the second dump may show. Patching it into the first dump
    // therefore gives the exact expected text. Any default re-added or reset would break the
    // equality.
    expected.replace("\"xxsj\"=dword:00000003", "\"xxsj\"=dword:00000006");
    EXPECT_EQ(kewareg(store, {"dump"}).out, expected);
}

TEST(Kewareg, DumpShowsEveryKindInRegForm)
{
    QTemporaryDir dir;
    const QString store = dir.filePath("store.sqlite");
    // Results are not checked here. A failed init or set shows up as a missing line in the dump
    // checks.
    kewareg(store, {"init"});
    kewareg(store, {"set", "cxm", "text", "C:\\Program Files\\a \"b\""});
    kewareg(store, {"set", "sc", "datetime", "0.5"});
    const QString dump = kewareg(store, {"dump"}).out;
    // The dump starts with the .reg version line, a blank line and the one key that holds every
    // value.
    EXPECT_TRUE(dump.startsWith("Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Varnel]\n"));
    EXPECT_TRUE(dump.contains("\n\"xxsj\"=dword:00000003\n"));
    EXPECT_TRUE(dump.contains("\n\"tpbj\"=dword:00000001\n"));
    EXPECT_TRUE(dump.contains("\n\"mima\"=\"1043573\"\n"));
    // Text is escaped as in .reg files. Each backslash of the value appears doubled, and each
    // quote appears as a backslash followed by a quote.
    EXPECT_TRUE(dump.contains("\n\"cxm\"=\"C:\\\\Program Files\\\\a \\\"b\\\"\"\n")) << dump.toStdString();
    // A date-time set from a day count is dumped as eight bytes in `hex:` form.
    EXPECT_TRUE(dump.contains("\n\"sc\"=hex:00,00,00,00,00,00,e0,3f\n"));
    // Init's defaults include empty text entries such as `jls[10]`, dumped as an empty quoted
    // string.
    EXPECT_TRUE(dump.contains("\n\"jls[10]\"=\"\"\n"));
}

TEST(Kewareg, DumpThenImportReproducesTheStore)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("a.sqlite");
    kewareg(source, {"init"});
    // Non-ASCII text, a line break, a negative integer and a calendar-form date-time must all
    // survive a dump and an import.
    kewareg(source, {"set", "jl[0]", "text", "完整休息三分钟"});
    kewareg(source, {"set", "scxx", "text", "line one\nline two"});
    kewareg(source, {"set", "zhen", "integer", "-5"});
    kewareg(source, {"set", "sc", "datetime", "2004-04-22 15:10:00"});
    const QString dump = kewareg(source, {"dump"}).out;
    const QString file = writeFile(dir, "backup.reg", dump.toUtf8());

    // `b.sqlite` does not exist yet. Import must create it, unlike `get` and `dump`, which refuse
    // a missing store.
    const QString copy = dir.filePath("b.sqlite");
    const ToolRun imported = kewareg(copy, {"import", file});
    ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
    EXPECT_EQ(kewareg(copy, {"dump"}).out, dump);
    // The text holding a line break is dumped as `hex(1)` bytes, not as quoted text.
    EXPECT_TRUE(dump.contains("\"scxx\"=hex(1):")); // a line break cannot stand in quotes
}

// One rejected call: a label, its arguments, optional file content, and a piece of text that
// standard error must contain.
struct BadCall {
    const char* what;
    QStringList args;
    QByteArray file; // written to bad.reg and passed as %FILE when not empty
    const char* message;
};

// gtest uses this to name the parameter, so a failing case is reported by its label rather than
// its raw bytes.
void PrintTo(const BadCall& c, std::ostream* os)
{
    *os << c.what;
}

class KewaregBadInput : public ::testing::TestWithParam<BadCall> {};

// Every case must exit with 2, name its problem on standard error, and leave a dump equal to the
// one before. A rejected command or file may therefore change no value at all, even when its early
// lines were valid.
TEST_P(KewaregBadInput, ExitsWithTwoAndLeavesTheStoreAlone)
{
    const BadCall& c = GetParam();
    QTemporaryDir dir;
    const QString store = dir.filePath("store.sqlite");
    kewareg(store, {"init"});
    const QString before = kewareg(store, {"dump"}).out;
    QStringList args = c.args;
    // Only cases with file content get `%FILE` replaced. The others keep their arguments as given,
    // such as the literal paths `/nonexistent/x.reg` and `/dev/zero`.
    if (!c.file.isEmpty())
        args.replaceInStrings("%FILE", writeFile(dir, "bad.reg", c.file));
    const ToolRun run = kewareg(store, args);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
    EXPECT_EQ(kewareg(store, {"dump"}).out, before);
}

const QByteArray kHead = "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Varnel]\n";

INSTANTIATE_TEST_SUITE_P(
    Tool, KewaregBadInput,
    ::testing::Values(
        BadCall{"no command", {}, {}, "usage:"},
        BadCall{"unknown command", {"erase"}, {}, "usage:"},
        BadCall{"set lacks a value", {"set", "xxsj", "integer"}, {}, "usage:"},
        BadCall{"unknown kind", {"set", "xxsj", "number", "3"}, {}, "unknown kind 'number'"},
        BadCall{"integer not decimal", {"set", "xxsj", "integer", "3x"}, {}, "'3x' is not a valid integer value"},
        BadCall{"integer beyond 32 bits", {"set", "xxsj", "integer", "4294967296"}, {}, "not a valid integer"},
        BadCall{"flag not 0 or 1", {"set", "tpbj", "flag", "2"}, {}, "a flag is 0 or 1"},
        BadCall{"garbled date-time", {"set", "sc", "datetime", "yesterday"}, {}, "neither a day count"},
        BadCall{"get of a missing value", {"get", "nosuch"}, {}, "no value named 'nosuch'"},
        BadCall{"import of a missing file", {"import", "/nonexistent/x.reg"}, {}, "cannot read"},
        BadCall{"import without header", {"import", "%FILE"}, "\"xxsj\"=dword:00000009\n", "header missing"},
        BadCall{"import of another key", {"import", "%FILE"},
                "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\Other]\n\"a\"=\"b\"\n", "not the store's key"},
        // The bad line comes after good ones: nothing of the file may land.
        BadCall{"import with a bad line late", {"import", "%FILE"},
                kHead + "\"xxsj\"=dword:00000009\n\"bj\"=dword:12\n", "line 5"},
        BadCall{"import with bad hex", {"import", "%FILE"}, kHead + "\"xxsj\"=dword:00000009\n\"sc\"=hex:00,zz\n",
                "'zz' is not a hex byte"},
        BadCall{"import with an open quote", {"import", "%FILE"}, kHead + "\"cxm\"=\"C:\\\\x\n", "unterminated"},
        // Numbers as .reg files write them, nothing else: no signs, no "0x".
        BadCall{"dword with a sign", {"import", "%FILE"}, kHead + "\"zhen\"=dword:+0000001\n", "line 4"},
        BadCall{"dword with 0x", {"import", "%FILE"}, kHead + "\"zhen\"=dword:0x000001\n", "8-digit hex dword"},
        BadCall{"hex byte with a sign", {"import", "%FILE"}, kHead + "\"sc\"=hex:+1\n", "'+1' is not a hex byte"},
        // A known name of the wrong kind would stop every rest at its first tick.
        BadCall{"date-time of three bytes", {"import", "%FILE"}, kHead + "\"sc\"=hex:01,02,03\n", "exactly 8 bytes"},
        BadCall{"integer given as text", {"import", "%FILE"}, kHead + "\"bj\"=\"three\"\n",
                "'bj' must be of kind integer"},
        BadCall{"flag of 2", {"import", "%FILE"}, kHead + "\"zduan\"=dword:00000002\n", "a flag: 0 or 1"},
        BadCall{"set of a known name with another kind", {"set", "bj", "text", "three"}, {},
                "'bj' must be of kind integer"},
        // The resident timer's own values are known names too: a wrong kind stops it at start.
        BadCall{"set of the timer's counted boot as an integer", {"set", "kjbz", "integer", "5"}, {},
                "'kjbz' must be of kind text"},
        BadCall{"import of the timer's maxim place as text", {"import", "%FILE"}, kHead + "\"MRXH\"=\"3\"\n",
                "'MRXH' must be of kind integer"},
        // A .reg file cannot carry such names back.
        BadCall{"set of a name with a line break", {"set", "a\nb", "text", "x"}, {}, "control characters"},
        BadCall{"import of a name with a control character", {"import", "%FILE"}, kHead + "\"a\x01" "b\"=\"x\"\n",
                "control characters"},
        BadCall{"import of a file neither UTF-8 nor GB18030", {"import", "%FILE"},
                kHead + "\"cxm\"=\"\xFF\xFF\xFF\"\n", "line 4: neither UTF-8 nor GB18030"},
        BadCall{"import of an endless file", {"import", "/dev/zero"}, {}, "larger than 1024 KiB"},
        BadCall{"import of a huge value", {"import", "%FILE"},
                kHead + "\"big\"=hex:" + QByteArray("00,").repeated(70000) + "00\n", "larger than 65536 bytes"}));

// A REGEDIT4 file in GB2312 with CRLF line ends must import. Reading the value back gives the same
// text in UTF-8.
TEST(Kewareg, ImportReadsAChineseWindowsFile)
{
    QTemporaryDir dir;
    const QString store = dir.filePath("store.sqlite");
    kewareg(store, {"init"});
    // REGEDIT4 as Chinese Windows writes it: GB2312 bytes, CRLF line ends.
    const QByteArray gb2312 = "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Varnel]\r\n"
                              "\"jl[1]\"=\"\xCD\xEA\xD5\xFB\xD0\xDD\xCF\xA2\"\r\n";
    const ToolRun run = kewareg(store, {"import", writeFile(dir, "old.reg", gb2312)});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // `get` prints one value in the same .reg line form as `dump`, ending in a single LF even
    // though the file used CRLF.
    EXPECT_EQ(kewareg(store, {"get", "jl[1]"}).out, QStringLiteral("\"jl[1]\"=\"完整休息\"\n"));
}

// Names and values full of .reg quoting characters, non-ASCII text, control characters, both
// 32-bit integer bounds, a tiny day fraction and a 60000-character text must survive dump, import
// and dump unchanged.
TEST(Kewareg, DumpImportDumpIsTheIdentityForAwkwardNamesAndValues)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("a.sqlite");
    kewareg(source, {"init"});
    const QList<QStringList> sets = {
        {"quote\"name", "text", "a \"quoted\" value"},
        {"back\\slash", "text", "ends in a backslash\\"},
        {"equals=sign", "text", "="},
        {"[bracket] ;semicolon", "text", "; not a comment"},
        {"名字", "text", "中文，全角标点！"},
        {"empty", "text", ""},
        {"controls", "text", "tab\tcr\rlf\nbell\x07"},
        {"long", "text", QString(60000, u'x')},
        {"smallest", "integer", "-2147483648"},
        {"largest", "integer", "2147483647"},
        {"moment", "datetime", "0.000001"},
        {"scxx", "text", "line one\nline two"},
    };
    for (const QStringList& set : sets) {
        const ToolRun run = kewareg(source, QStringList{"set"} + set);
        // Only the first 80 characters are printed, so the long value does not flood the failure
        // message.
        ASSERT_EQ(run.status, 0) << set.join(u' ').left(80).toStdString() << ": " << run.err.toStdString();
    }
    const QString dump = kewareg(source, {"dump"}).out;
    const QString copy = dir.filePath("b.sqlite");
    const ToolRun imported = kewareg(copy, {"import", writeFile(dir, "backup.reg", dump.toUtf8())});
    ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
    // Comparing whole dumps checks every value at once, init's defaults included.
    EXPECT_EQ(kewareg(copy, {"dump"}).out, dump);
}

// A mistyped $KEWA_STORE must be told, not answered as an empty store left behind.
struct MissingStore {
    const char* what;
    QStringList args;
    // May name folders that do not exist, to check that none are created.
    const char* storeUnderFolder; // the store's path below the temporary folder
};

void PrintTo(const MissingStore& c, std::ostream* os)
{
    *os << c.what;
}

class KewaregMissingStore : public ::testing::TestWithParam<MissingStore> {};

// A reading command on a missing store must exit with 1, print the exact message and no output,
// and leave the temporary folder empty. Neither the store file nor any folder on its path may be
// created.
TEST_P(KewaregMissingStore, ReadingCommandExitsWithOneAndCreatesNothing)
{
    const MissingStore& c = GetParam();
    QTemporaryDir dir;
    const QString store = dir.filePath(QString::fromUtf8(c.storeUnderFolder));
    const ToolRun run = kewareg(store, c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.toStdString(), QStringLiteral("kewareg: no settings store at '%1'\n").arg(store).toStdString());
    EXPECT_EQ(run.out.toStdString(), "");
    EXPECT_FALSE(QFileInfo::exists(store));
    // Hidden entries are listed too, so no leftover of any kind passes unnoticed.
    const QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
}

// The nested cases add the check that the missing `kewa/sub` folders are not made either.
INSTANTIATE_TEST_SUITE_P(Tool, KewaregMissingStore,
                         ::testing::Values(MissingStore{"get", {"get", "xxsj"}, "store.sqlite"},
                                           MissingStore{"dump", {"dump"}, "store.sqlite"},
                                           MissingStore{"get without its folder", {"get", "xxsj"}, "kewa/sub/store.sqlite"},
                                           MissingStore{"dump without its folder", {"dump"}, "kewa/sub/store.sqlite"}));

// The file exists but holds 5000 'x' bytes, so it is not a usable store. `dump` must exit with 1
// and name the path in its error.
TEST(Kewareg, UnusableStoreIsNamedAndExitsWithOne)
{
    QTemporaryDir dir;
    const QString store = writeFile(dir, "store.sqlite", QByteArray(5000, 'x'));
    const ToolRun run = kewareg(store, {"dump"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(store)) << run.err.toStdString();
}

} // namespace
