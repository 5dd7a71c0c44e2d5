// The bundled maxim file: enough maxims in every category, already tidy, and placed into
// the install folder only where none is there yet.
#include "kewa/settings/IniFile.h"
#include "kewa/settings/MaximFile.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using kewa::settings::IniFile;

namespace {

// Every test reads this file in place or copies it first, so it stays the reference for the byte
// comparisons below.
const QString kBundled = QStringLiteral(BUNDLED_MAXIMS);

// Returns an empty array when the file cannot be opened, so two unreadable files would compare
// equal; the tests first assert that copying or placing succeeded.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the placement script in CMake's script mode, with source and destination passed as -D
// definitions, and returns the exit code; QProcess::execute gives -2 if the process cannot start
// and -1 if it crashes.
int placeIfMissing(const QString& destination)
{
    return QProcess::execute(QStringLiteral(CMAKE_COMMAND),
                             {QStringLiteral("-DSOURCE=") + kBundled, QStringLiteral("-DDESTINATION=") + destination,
                              QStringLiteral("-P"), QStringLiteral(PLACE_MAXIMS_SCRIPT)});
}

// Each section's count is stored under the section name doubled, so section a reads aa and then a0
// to a(count-1); a missing count reads as 0 and fails the first check.
TEST(BundledMaxims, EveryCategoryHoldsAtLeastThirtyDistinctMaxims)
{
    const IniFile file(kBundled);
    for (const QString& section : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
        const int count = file.readInteger(section, section + section, 0);
        EXPECT_GE(count, 30) << section.toStdString();
        // Duplicates are checked only within one section, so the same maxim may appear in two
        // sections.
        QStringList seen;
        for (int i = 0; i < count; ++i) {
            const QString maxim = file.readString(section, section + QString::number(i));
            EXPECT_FALSE(maxim.isEmpty() || maxim == QStringLiteral("o")) << section.toStdString() << i;
            EXPECT_FALSE(seen.contains(maxim)) << maxim.toStdString();
            seen << maxim;
        }
    }
}

// Comparing raw bytes after the tidy-up catches any rewrite at all, including changed line endings
// or key order that a value comparison would miss.
TEST(BundledMaxims, TheTidyUpAtStartChangesNothing)
{
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("kewa.ini"));
    ASSERT_TRUE(QFile::copy(kBundled, copy));
    IniFile file(copy);
    ASSERT_EQ(kewa::settings::maxims::tidyUp(file), QString());
    EXPECT_EQ(contentOf(copy), contentOf(kBundled));
}

// The first run finds nothing at the destination and must copy the bundled file byte for byte; the
// second finds user content and must leave it untouched while still exiting 0.
TEST(BundledMaxims, AnExistingMaximFileIsNeverReplaced)
{
    QTemporaryDir folder;
    const QString destination = folder.filePath(QStringLiteral("kewa.ini"));
    ASSERT_EQ(placeIfMissing(destination), 0);
    EXPECT_EQ(contentOf(destination), contentOf(kBundled));

    QFile own(destination);
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("[a]\r\na0=my own\r\n");
    own.close();
    ASSERT_EQ(placeIfMissing(destination), 0);
    EXPECT_EQ(contentOf(destination), QByteArray("[a]\r\na0=my own\r\n"));
}

} // namespace
