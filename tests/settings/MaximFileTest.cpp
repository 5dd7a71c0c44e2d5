// The maxim file: the INI reading and writing and the tidy-up at start, on real files.
#include "kewa/settings/IniFile.h"
#include "kewa/settings/MaximFile.h"
#include "kewa/testing/MaximFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

namespace kewa::settings {
namespace {

// The non-ASCII text in these tests is UTF-8 in the source, so it goes through this function.
QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

class MaximFileTest : public ::testing::Test {
protected:
    // Each test gets a fresh temporary folder, removed when the fixture is destroyed.
    QString path() const { return m_folder.filePath(QStringLiteral("kewa.ini")); }
    // Writes raw bytes without going through IniFile, so a test can start from an exact file.
    void put(const QByteArray& bytes) const
    {
        QFile file(path());
        // A fatal assertion here only leaves put, not the whole test. Later checks then see the
        // file missing.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray content() const
    {
        QFile file(path());
        // A missing or unreadable file reads as empty bytes, so the comparison fails instead of
        // the test stopping.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_folder;
};

TEST_F(MaximFileTest, MissingFileReadsDefaultsAndTheFirstWriteCreatesIt)
{
    // Reads that fall back to defaults must not create the file; only the first write does.
    IniFile file(path());
    EXPECT_EQ(file.readString(QStringLiteral("a"), QStringLiteral("a0"), QStringLiteral("o")), QStringLiteral("o"));
    EXPECT_EQ(file.readInteger(QStringLiteral("d"), QStringLiteral("fonts"), 14), 14);
    EXPECT_FALSE(QFile::exists(path()));

    // An empty QString means success; failures come back as error text.
    EXPECT_EQ(file.writeString(QStringLiteral("d"), QStringLiteral("dd"), utf8("读书")), QString());
    // A new file gets CRLF line ends, and the value is stored as UTF-8 bytes.
    EXPECT_EQ(content(), QByteArray("[d]\r\ndd=") + utf8("读书").toUtf8() + "\r\n");
    // Section and key names written in lower case are found when looked up in capitals.
    EXPECT_EQ(file.readString(QStringLiteral("D"), QStringLiteral("DD")), utf8("读书"));
}

TEST_F(MaximFileTest, NamesWithoutCaseAndOtherLinesKeptInOrder)
{
    // The file contains a comment, a line without '=', control bytes and a blank line. All of them
    // must survive a rewrite unchanged.
    put("; kept comment\n"
        "garbage without equals\n"
        "[A]\n"
        "A0 = first \n"
        "\x01\x02 binary junk\n"
        "A1=second\n"
        "\n"
        "[b]\n"
        "b0=third\n");
    IniFile file(path());
    // Spaces around a value are trimmed on reading, so "A0 = first " reads as first.
    EXPECT_EQ(file.readString(QStringLiteral("a"), QStringLiteral("a0")), QStringLiteral("first"));
    EXPECT_EQ(file.readString(QStringLiteral("B"), QStringLiteral("B0")), QStringLiteral("third"));
    // a1 is in [A], not [b], so the default comes back.
    EXPECT_EQ(file.readString(QStringLiteral("b"), QStringLiteral("a1"), QStringLiteral("none")), QStringLiteral("none"));

    ASSERT_EQ(file.writeString(QStringLiteral("a"), QStringLiteral("a1"), QStringLiteral("changed")), QString());
    ASSERT_EQ(file.writeString(QStringLiteral("a"), QStringLiteral("a2"), QStringLiteral("added")), QString());
    ASSERT_EQ(file.writeInteger(QStringLiteral("c"), QStringLiteral("cc"), 0), QString());
    // The rewrite keeps the file's LF line ends. A1 is rewritten as a1, the case the write asked
    // for. a2 goes after the last key of [A], before the blank line. The new [c] goes at the end.
    EXPECT_EQ(content(), QByteArray("; kept comment\n"
                                    "garbage without equals\n"
                                    "[A]\n"
                                    "A0 = first \n"
                                    "\x01\x02 binary junk\n"
                                    "a1=changed\n"
                                    "a2=added\n"
                                    "\n"
                                    "[b]\n"
                                    "b0=third\n"
                                    "[c]\n"
                                    "cc=0\n"));
}

TEST_F(MaximFileTest, LongValuesAndLineBreaksStayOneLine)
{
    IniFile file(path());
    // The value is 200000 copies of U+4E00, to check that a long value comes back whole.
    const QString longText = QString(200000, QChar(0x4E00));
    ASSERT_EQ(file.writeString(QStringLiteral("a"), QStringLiteral("a0"), longText), QString());
    ASSERT_EQ(file.writeString(QStringLiteral("a"), QStringLiteral("a1"), QStringLiteral("one\r\ntwo")), QString());
    EXPECT_EQ(file.readString(QStringLiteral("a"), QStringLiteral("a0")), longText);
    // CR and LF each become a space, so one\r\ntwo reads as "one  two" with two spaces, and no key
    // named two appears.
    EXPECT_EQ(file.readString(QStringLiteral("a"), QStringLiteral("a1")), QStringLiteral("one  two"));
    EXPECT_EQ(file.readString(QStringLiteral("a"), QStringLiteral("two"), QStringLiteral("o")), QStringLiteral("o"));
}

TEST_F(MaximFileTest, AWriteKeepsTheFilesPermissions)
{
    put("[a]\na0=x\n");
    // The group and other read bits must not be dropped by a rewrite.
    const QFile::Permissions shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(path(), shared));
    ASSERT_EQ(IniFile(path()).writeString(QStringLiteral("a"), QStringLiteral("a1"), QStringLiteral("y")), QString());
    // Qt reports the current user's bits alongside the owner bits, so they are masked out before
    // comparing with shared.
    EXPECT_EQ(QFile::permissions(path()) & ~(QFile::ReadUser | QFile::WriteUser), shared);
}

// Each case gives the text stored after fonts= and the value readInteger must return when the
// default is 14.
struct IntegerCase {
    const char* stored;
    int expected;
};
class IntegerReading : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerReading, LeadingDecimalNumberElseTheDefault)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kewa.ini"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray("[d]\nfonts=") + GetParam().stored + "\n");
    out.close();
    EXPECT_EQ(IniFile(path).readInteger(QStringLiteral("d"), QStringLiteral("fonts"), 14), GetParam().expected);
}

// Leading digits are taken, so "16 pt" gives 16. Empty text, text with no digits, and 99999999999,
// which is too large for an int, all give the default.
INSTANTIATE_TEST_SUITE_P(Values, IntegerReading,
                         ::testing::Values(IntegerCase{"12", 12}, IntegerCase{"-3", -3}, IntegerCase{"16 pt", 16},
                                           IntegerCase{"", 14}, IntegerCase{"big", 14},
                                           IntegerCase{"99999999999", 14}));

TEST_F(MaximFileTest, MissingFolderIsReportedAndNothingCreated)
{
    // The folder named gone does not exist, so the write must fail and its error must name the
    // path.
    const QString inside = m_folder.filePath(QStringLiteral("gone/kewa.ini"));
    IniFile file(inside);
    const QString error = file.writeString(QStringLiteral("d"), QStringLiteral("dd"), QStringLiteral("x"));
    // The error text is printed when this check fails.
    EXPECT_TRUE(error.contains(inside)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(inside));
}

TEST_F(MaximFileTest, FolderWhereNothingCanBeCreatedIsReported)
{
    // Not even the superuser creates files in /proc.
    if (!QFileInfo(QStringLiteral("/proc/self")).exists())
        GTEST_SKIP() << "no /proc";
    IniFile file(QStringLiteral("/proc/kewa.ini"));
    const QString error = file.writeString(QStringLiteral("d"), QStringLiteral("dd"), QStringLiteral("x"));
    // The error must name the path that could not be written.
    EXPECT_TRUE(error.contains(QStringLiteral("/proc/kewa.ini"))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/kewa.ini")));
}

TEST_F(MaximFileTest, FileThatCannotBeReadIsNeverReplaced)
{
    // A folder in the file's place cannot be read as a file.
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("kewa.ini")));
    // Reads fall back to defaults, and a write reports an error and leaves the folder in place.
    IniFile file(path());
    EXPECT_EQ(file.readString(QStringLiteral("a"), QStringLiteral("a0"), QStringLiteral("o")), QStringLiteral("o"));
    EXPECT_FALSE(file.writeString(QStringLiteral("a"), QStringLiteral("a0"), QStringLiteral("x")).isEmpty());
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

TEST_F(MaximFileTest, ReadOnlyFileIsReportedAndKept)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind the superuser";
    put("[a]\na0=kept\n");
    // The owner may only read, so the write must fail and leave the bytes as they were.
    QFile::setPermissions(path(), QFile::ReadOwner);
    IniFile file(path());
    EXPECT_FALSE(file.writeString(QStringLiteral("a"), QStringLiteral("a0"), QStringLiteral("x")).isEmpty());
    EXPECT_EQ(content(), QByteArray("[a]\na0=kept\n"));
}

TEST_F(MaximFileTest, TooLargeFileIsReadInPartAndNeverWritten)
{
    QByteArray big = "[a]\na0=first\n";
    // The filler pushes the file past kMaxSize. The key comes before the filler, so even a partial
    // read still finds it.
    big += QByteArray(IniFile::kMaxSize, ';');
    put(big);
    IniFile file(path());
    EXPECT_EQ(file.readString(QStringLiteral("a"), QStringLiteral("a0")), QStringLiteral("first"));
    EXPECT_FALSE(file.writeString(QStringLiteral("a"), QStringLiteral("a1"), QStringLiteral("x")).isEmpty());
    // The size is unchanged, so nothing was written.
    EXPECT_EQ(content().size(), big.size());
}

TEST_F(MaximFileTest, ChineseCodePageFileIsReadAndRewrittenAsUtf8)
{
    put(QByteArray("[a]\na0=\xC8\xCB\xC9\xFA\n")); // 人生 in GB18030
    IniFile file(path());
    EXPECT_EQ(file.readString(QStringLiteral("a"), QStringLiteral("a0")), utf8("人生"));
    // After a write that rewrites the file, both the old value and the new one must still read
    // correctly.
    ASSERT_EQ(file.writeString(QStringLiteral("a"), QStringLiteral("a1"), utf8("格言")), QString());
    EXPECT_EQ(file.readString(QStringLiteral("a"), QStringLiteral("a0")), utf8("人生"));
    EXPECT_EQ(file.readString(QStringLiteral("a"), QStringLiteral("a1")), utf8("格言"));
}

// ---- one read for many keys -------------------------------------------------------------

TEST_F(MaximFileTest, OneReadEditedInMemoryWritesWhatTheSameWritesOneByOneWould)
{
    // The start file has a key before any section, two sections named A and a, a section with an
    // empty name and an empty key.
    const QByteArray start = "; comment\n"
                             "x0=before any section\n"
                             "[A]\n"
                             "A0 = first \n"
                             "a0=second of a0\n"
                             "\n"
                             "[b]\n"
                             "b0=b\n"
                             "[a]\n"
                             "a1=in the second [a]\n"
                             "[]\n"
                             "=empty key\n";
    struct Write {
        const char* section;
        const char* key;
        const char* value;
    };
    // The writes cover an existing key in other case, a key in the second [a], a new section
    // written twice, a value with a line break, and the empty section and key.
    const Write writes[] = {{"a", "A0", "changed"}, {"a", "a1", "added"}, {"A", "a2", "added too"},
                            {"b", "b0", "line\nbreak"}, {"c", "c0", "new section"}, {"c", "c1", "and more"},
                            {"", "", "empty changed"}};
    put(start);
    IniFile oneByOne(path());
    for (const Write& w : writes)
        ASSERT_EQ(oneByOne.writeString(QString::fromUtf8(w.section), QString::fromUtf8(w.key), QString::fromUtf8(w.value)),
                  QString());
    // The file after the one-by-one writes is what the single write must reproduce byte for byte.
    const QByteArray expected = content();

    put(start);
    IniFile once(path());
    IniContent edited = once.read();
    // a0 appears twice in [A], and the first occurrence wins.
    EXPECT_EQ(edited.string(QStringLiteral("a"), QStringLiteral("a0")), QStringLiteral("first"));
    // Lookups stop at the first section named a, so a1 in the later [a] is not found.
    EXPECT_EQ(edited.string(QStringLiteral("a"), QStringLiteral("a1"), QStringLiteral("none")), QStringLiteral("none"));
    // A key before any section belongs to none of the named sections.
    EXPECT_EQ(edited.string(QStringLiteral("a"), QStringLiteral("x0"), QStringLiteral("none")), QStringLiteral("none"));
    // An empty section and an empty key are matched like any other names.
    EXPECT_EQ(edited.string(QString(), QString()), QStringLiteral("empty key"));
    for (const Write& w : writes)
        edited.set(QString::fromUtf8(w.section), QString::fromUtf8(w.key), QString::fromUtf8(w.value));
    // Each value set is found at once, the ones it passed by still are.
    EXPECT_EQ(edited.string(QStringLiteral("A"), QStringLiteral("a2")), QStringLiteral("added too"));
    EXPECT_EQ(edited.string(QStringLiteral("a"), QStringLiteral("a0")), QStringLiteral("changed"));
    EXPECT_EQ(edited.string(QStringLiteral("C"), QStringLiteral("C1")), QStringLiteral("and more"));
    // set turns a line break into a space, just as writeString does.
    EXPECT_EQ(edited.string(QStringLiteral("b"), QStringLiteral("b0")), QStringLiteral("line break"));
    ASSERT_EQ(once.write(edited), QString());
    EXPECT_EQ(content(), expected);
}

TEST_F(MaximFileTest, AContentFromAReadThatRefusedWritingIsNeverWritten)
{
    QByteArray big = "[a]\na0=first\n";
    big += QByteArray(IniFile::kMaxSize, ';');
    put(big);
    IniFile file(path());
    // read() of an oversized file gives partial content. Writing that content must fail, name the
    // path and leave the file unchanged.
    IniContent partial = file.read();
    EXPECT_EQ(partial.string(QStringLiteral("a"), QStringLiteral("a0")), QStringLiteral("first"));
    partial.set(QStringLiteral("a"), QStringLiteral("a1"), QStringLiteral("x"));
    EXPECT_TRUE(file.write(partial).contains(path()));
    EXPECT_EQ(content().size(), big.size());
}

// ---- the tidy-up at start ------------------------------------------------------------

TEST_F(MaximFileTest, TidyUpPacksKeysWithoutTheFirstPlace)
{
    // The keys start at a1, leaving place a0 empty, so tidyUp moves each one down by one.
    put("[a]\na1=one\na2=two\na3=three\na4=four\na5=five\n");
    IniFile file(path());
    ASSERT_EQ(maxims::tidyUp(file), QString());
    const char* expected[] = {"one", "two", "three", "four", "five"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(file.readString(QStringLiteral("a"), QStringLiteral("a%1").arg(i)), QString::fromLatin1(expected[i]));
    // After the shift, a5 no longer holds five.
    EXPECT_EQ(file.readString(QStringLiteral("a"), QStringLiteral("a5")), QStringLiteral("o"));
    // aa must hold 5, the count of maxims in a. A section that is absent must count 0.
    EXPECT_EQ(file.readInteger(QStringLiteral("a"), QStringLiteral("aa"), -1), 5);
    EXPECT_EQ(file.readInteger(QStringLiteral("b"), QStringLiteral("bb"), -1), 0);
}

TEST_F(MaximFileTest, TidyUpStopsAfterTenEmptyPlaces)
{
    // b3 to b12 are ten empty places after b2, so counting stops at 3 and b13 stays where it is.
    put("[b]\nb0=zero\nb1=one\nb2=two\nb13=far\n");
    IniFile file(path());
    ASSERT_EQ(maxims::tidyUp(file), QString());
    EXPECT_EQ(file.readInteger(QStringLiteral("b"), QStringLiteral("bb"), -1), 3);
    EXPECT_EQ(file.readString(QStringLiteral("b"), QStringLiteral("b13")), QStringLiteral("far"));
    EXPECT_EQ(file.readString(QStringLiteral("b"), QStringLiteral("b3"), QStringLiteral("o")), QStringLiteral("o"));
}

TEST_F(MaximFileTest, TidyUpPacksAHundredThousandMaxims)
{
    // Every maxim one place too far on: all of them move.
    ASSERT_TRUE(kewa::testing::writeNumberedMaximFile(path(), {50000, 30000, 20000}, 1, false));
    IniFile file(path());
    ASSERT_EQ(maxims::tidyUp(file), QString());
    const IniContent tidy = file.read();
    EXPECT_EQ(tidy.integer(QStringLiteral("a"), QStringLiteral("aa"), -1), 50000);
    EXPECT_EQ(tidy.integer(QStringLiteral("b"), QStringLiteral("bb"), -1), 30000);
    EXPECT_EQ(tidy.integer(QStringLiteral("c"), QStringLiteral("cc"), -1), 20000);
    // Maxim 1 moves to a0 and maxim 50000 to a49999. The place after the last one reads
    // kEmptyPlace.
    EXPECT_EQ(tidy.string(QStringLiteral("a"), QStringLiteral("a0")), kewa::testing::numberedMaxim(QStringLiteral("a"), 1));
    EXPECT_EQ(tidy.string(QStringLiteral("a"), QStringLiteral("a49999")),
              kewa::testing::numberedMaxim(QStringLiteral("a"), 50000));
    EXPECT_EQ(tidy.string(QStringLiteral("a"), QStringLiteral("a50000")), maxims::kEmptyPlace);
    EXPECT_EQ(tidy.string(QStringLiteral("c"), QStringLiteral("c19999")),
              kewa::testing::numberedMaxim(QStringLiteral("c"), 20000));
    // readLooks must still work on the tidied file of this size.
    EXPECT_EQ(maxims::readLooks(file).fontSize, 16);
}

TEST_F(MaximFileTest, TidyUpCreatesAMissingFileWithZeroCounts)
{
    IniFile file(path());
    ASSERT_EQ(maxims::tidyUp(file), QString());
    // A missing file is created with all three counts written as 0.
    for (const char* key : {"a", "b", "c"}) {
        const QString section = QString::fromLatin1(key);
        EXPECT_EQ(file.readInteger(section, section + section, -1), 0) << key;
    }
}

TEST_F(MaximFileTest, TidyUpReportsAFolderThatIsGone)
{
    IniFile file(m_folder.filePath(QStringLiteral("gone/kewa.ini")));
    // A folder that does not exist must produce a non-empty error.
    EXPECT_FALSE(maxims::tidyUp(file).isEmpty());
}

TEST(MaximCategories, OnlyTheExactNamesChooseACategory)
{
    // Only the full four-character names map to a, b and c. A shorter prefix gives a null string.
    EXPECT_EQ(maxims::categoryOf(utf8("人生格言")), QStringLiteral("a"));
    EXPECT_EQ(maxims::categoryOf(utf8("健康警句")), QStringLiteral("b"));
    EXPECT_EQ(maxims::categoryOf(utf8("休闲禅语")), QStringLiteral("c"));
    EXPECT_TRUE(maxims::categoryOf(utf8("人生")).isNull());
}

} // namespace
} // namespace kewa::settings
