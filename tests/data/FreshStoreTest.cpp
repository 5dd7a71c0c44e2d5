// `kewareg init` on a fresh store, run as installation runs it: every picture and music
// slot names a bundled file of the install folder, so a fresh installation's rests never
// fall back to the stand-in files.
#include "kewa/store/Registry.h"
#include "kewa/store/ValueNames.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using kewa::store::indexedName;
using kewa::store::Registry;

namespace {

// Runs `kewareg init` on store; home, when not null, becomes $KEWA_HOME.
bool init(const QString& store, const QString& home = {})
{
    // KEWA_HOME is always removed from the inherited environment so a value from the calling shell
    // cannot leak in; a null home leaves it unset, while an empty non-null string sets it to
    // empty.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KEWA_STORE"), store);
    env.remove(QStringLiteral("KEWA_HOME"));
    if (!home.isNull())
        env.insert(QStringLiteral("KEWA_HOME"), home);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KEWAREG_PATH), {QStringLiteral("init")});
    // Succeeds only if the tool finishes within 30 seconds, exits normally and returns 0; a
    // timeout or crash counts as failure.
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Reads kFileSlots values named by indexedName from base, in index order; a store that cannot be
// opened yields an empty list, which then fails the size assertion.
QStringList fileSlots(const QString& store, const char* base)
{
    Registry registry(store);
    QStringList paths;
    if (!registry.openKey())
        return paths;
    for (int i = 0; i < kewa::store::kFileSlots; ++i)
        paths.append(registry.readString(indexedName(QString::fromLatin1(base), i)));
    registry.closeKey();
    return paths;
}

struct SlotKind {
    const char* name;
    const char* base;
    const char* suffix;
    const char* folder; // of the bundled files in the install folder
};

// The member order matters: store is initialised from dir, so dir must be declared first.
class FreshStoreTest : public ::testing::TestWithParam<SlotKind> {
protected:
    QTemporaryDir dir;
    QString store = dir.filePath(QStringLiteral("store.sqlite"));
};

TEST_P(FreshStoreTest, EverySlotNamesABundledFileRelativeToTheInstallFolder)
{
    ASSERT_TRUE(init(store));
    const QStringList paths = fileSlots(store, GetParam().base);
    // The loops below assume exactly ten slots, so a different count stops the test here.
    ASSERT_EQ(paths.size(), 10);
    const QDir install(QStringLiteral(KEWA_INSTALL_DIR));
    for (int i = 0; i < paths.size(); ++i) {
        EXPECT_TRUE(QDir::isRelativePath(paths[i])) << i << ": " << paths[i].toStdString();
        EXPECT_TRUE(QFileInfo(install.filePath(paths[i])).isFile()) << i << ": " << paths[i].toStdString();
        EXPECT_TRUE(paths[i].endsWith(QLatin1String(GetParam().suffix))) << i;
    }
    // Slots 1 to 9 hold the nine bundled files; slot 0, the first rest's, repeats slot 1.
    EXPECT_EQ(QSet<QString>(paths.begin() + 1, paths.end()).size(), 9);
    EXPECT_EQ(paths[0], paths[1]);
    // For pictures, slot 3 must read exactly pictures/3.jpg; for music, music/3.mid.
    EXPECT_EQ(paths[3], QStringLiteral("%1/3%2").arg(QLatin1String(GetParam().folder), QLatin1String(GetParam().suffix)));
}

// A second store is initialised with KEWA_HOME pointing at a folder under the temporary directory;
// its slots must match the first store's, which holds only if they are stored without the install
// folder written in.
TEST_P(FreshStoreTest, SlotsAreTheSameWhateverTheInstallFolder)
{
    ASSERT_TRUE(init(store));
    const QString other = dir.filePath(QStringLiteral("other.sqlite"));
    ASSERT_TRUE(init(other, dir.filePath(QStringLiteral("opt/kewa"))));
    EXPECT_EQ(fileSlots(other, GetParam().base), fileSlots(store, GetParam().base));
}

// Slot 4 is given an absolute path and slot 7 an empty string before init; both must survive, so
// init does not refill a deliberately emptied slot, while untouched slot 3 still gets a bundled
// file.
TEST_P(FreshStoreTest, InitKeepsTheFilesAUserChose)
{
    const QString chosen = indexedName(QString::fromLatin1(GetParam().base), 4);
    const QString emptied = indexedName(QString::fromLatin1(GetParam().base), 7);
    {
        Registry registry(store);
        ASSERT_TRUE(registry.openKey());
        registry.writeString(chosen, QStringLiteral("/home/lin/own") + QLatin1String(GetParam().suffix));
        registry.writeString(emptied, QString());
        registry.closeKey();
    }
    ASSERT_TRUE(init(store));
    const QStringList paths = fileSlots(store, GetParam().base);
    EXPECT_EQ(paths[4], QStringLiteral("/home/lin/own") + QLatin1String(GetParam().suffix));
    EXPECT_EQ(paths[7], QString());
    EXPECT_TRUE(QFileInfo(QDir(QStringLiteral(KEWA_INSTALL_DIR)).filePath(paths[3])).isFile());
}

// Every test above runs once for pictures and once for music, each with its own value base, suffix
// and folder.
INSTANTIATE_TEST_SUITE_P(Slots, FreshStoreTest,
                         ::testing::Values(SlotKind{"Pictures", "tpwj", ".jpg", "pictures"},
                                           SlotKind{"Music", "yywj", ".mid", "music"}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
