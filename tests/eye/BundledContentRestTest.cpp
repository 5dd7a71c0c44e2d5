// A rest over a store as installation fills it, with the install folder the build lays
// out: whichever slot the rest takes (in turn, at random, or the first rest's), it finds a
// bundled picture and piece, so the message line keeps the first-exit hint and never
// shows a stand-in notice.
#include "RestRig.h"

#include "kewa/eye/PictureBox.h"
#include "kewa/store/ValueNames.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kewa::testing {
namespace {

struct ChoiceRow {
    const char* name;
    int runs;           // the run counter before the rest starts
    bool random;        // tpsj / yysj
    bool firstHour;     // tpsf / yysb with the machine started ten minutes ago
};

class BundledContentRestTest : public ::testing::TestWithParam<ChoiceRow> {};

TEST_P(BundledContentRestTest, FindsABundledPictureAndPieceWithoutANotice)
{
    const ChoiceRow row = GetParam();
    RestRig rig;
    // The installation's slots, relative to the install folder the build lays out.
    rig.set([&row](store::Registry& r) {
        r.writeInteger(QStringLiteral("zhen"), row.runs);
        r.writeBool(QStringLiteral("tpsj"), row.random);
        r.writeBool(QStringLiteral("yysj"), row.random);
        r.writeBool(QStringLiteral("tpsf"), row.firstHour);
        r.writeBool(QStringLiteral("yysb"), row.firstHour);
    });
    if (row.firstHour)
        rig.uptime.set(10u * 60u * 1000u);
    rig.start();

    const auto* messageLine = rig.rest().findChild<QLabel*>(QStringLiteral("Label3"));
    ASSERT_NE(messageLine, nullptr);
    EXPECT_EQ(messageLine->text(), QStringLiteral("首次退出,请双击鼠标,在密码框中输入580742"));
    EXPECT_TRUE(rig.dialogs.messages.isEmpty()) << rig.dialogs.messages.join(u'\n').toStdString();
    const auto* picture = rig.rest().findChild<eye::PictureBox*>(QStringLiteral("Image1"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->picture().size(), QSize(641, 473)); // a full-screen picture fills the box
    const auto* player = rig.rest().findChild<media::MediaPlayerBar*>(QStringLiteral("MediaPlayer1"));
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->player(), nullptr);
    EXPECT_TRUE(player->player()->fileName().startsWith(rig.installFolder + QStringLiteral("/music/")))
        << player->player()->fileName().toStdString();
}

// An installation elsewhere, with the build's folder out of reach, plays its own files.
TEST(BundledContentElsewhereTest, AnotherInstallFolderFindsItsOwnFiles)
{
    QTemporaryDir elsewhere;
    const QDir build(standbyFolder());
    for (const char* folder : {"pictures", "music"}) {
        ASSERT_TRUE(QDir(elsewhere.path()).mkdir(QString::fromLatin1(folder)));
        for (const QString& name : QDir(build.filePath(QString::fromLatin1(folder))).entryList(QDir::Files)) {
            const QString relative = QLatin1String(folder) + u'/' + name;
            ASSERT_TRUE(QFile::copy(build.filePath(relative), elsewhere.filePath(relative)));
        }
    }
    RestRig rig;
    rig.installFolder = elsewhere.path();
    rig.set([](store::Registry& r) {
        r.writeInteger(QStringLiteral("zhen"), 2);
        r.writeBool(QStringLiteral("tpsj"), false);
        r.writeBool(QStringLiteral("yysj"), false);
    });
    rig.start();

    EXPECT_EQ(rig.rest().notice()->text(), QStringLiteral("首次退出,请双击鼠标,在密码框中输入580742"));
    EXPECT_TRUE(rig.dialogs.messages.isEmpty()) << rig.dialogs.messages.join(u'\n').toStdString();
    EXPECT_EQ(rig.rest().picture()->picture().size(), QSize(641, 473));
    EXPECT_EQ(rig.rest().player().fileName(), elsewhere.filePath(QStringLiteral("music/3.mid")));
}

// Runs 1 to 10 take every slot in turn (slot 0 at the tenth); random draws and the first
// rest after the machine starts come from the same filled slots.
INSTANTIATE_TEST_SUITE_P(
    FreshInstall, BundledContentRestTest,
    ::testing::Values(ChoiceRow{"Run1", 0, false, false}, ChoiceRow{"Run2", 1, false, false},
                      ChoiceRow{"Run3", 2, false, false}, ChoiceRow{"Run4", 3, false, false},
                      ChoiceRow{"Run5", 4, false, false}, ChoiceRow{"Run6", 5, false, false},
                      ChoiceRow{"Run7", 6, false, false}, ChoiceRow{"Run8", 7, false, false},
                      ChoiceRow{"Run9", 8, false, false}, ChoiceRow{"Run10", 9, false, false},
                      ChoiceRow{"Random", 0, true, false}, ChoiceRow{"FirstRestAfterStart", 0, false, true}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace kewa::testing
