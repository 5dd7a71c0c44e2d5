// The screen saver page without a display: its controls, the folder it opens, the
// password-confirmed choice and turning the screen saver off, on a real store.
#include "OptionsFixture.h"

#include "kewa/options/ScreenSaverPage.h"
#include "kewa/widgets/BevelPanel.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <optional>

namespace kewa::options::testing {
namespace {

using kewa::testing::RecordingDialogs;

// A hacks folder of our own: two runnable hacks, a file that is not runnable and a
// folder inside.
class SaverPageFixture : public OptionsFixture {
public:
    SaverPageFixture()
    {
        // All three files get the same script, which just sleeps so that a preview stays running.
        // Only drift and wander get owner execute, so readme is the file the page must hide.
        for (const char* name : {"drift", "wander", "readme"}) {
            QFile file(hacks.filePath(QString::fromLatin1(name)));
            file.open(QIODevice::WriteOnly);
            file.write("#!/bin/sh\nexec sleep 600\n");
            file.close();
            if (QByteArray(name) != "readme")
                file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // The subfolder that doubleClickFolder opens.
        QDir(hacks.path()).mkdir(QStringLiteral("more"));
    }

    // Builds a new SettingsWindow with the saver folder set as given, replacing any earlier
    // window. It then clicks SpeedButton7 to bring the screen saver page to the front, which lists
    // that folder.
    ScreenSaverPage& openPage(const QString& folder)
    {
        OptionsServices services = platform.services(model, dialogs);
        services.screenSaverFolder = folder;
        window = std::make_unique<SettingsWindow>(services);
        find<QToolButton>("SpeedButton7")->click();
        return *window->screenSaverPage();
    }
    ScreenSaverPage& openPage() { return openPage(hacks.path()); }

    QStringList items(const char* list) const
    {
        QStringList texts;
        auto* widget = find<QListWidget>(list);
        for (int row = 0; row < widget->count(); ++row)
            texts << widget->item(row)->text().trimmed();
        return texts;
    }
    void highlight(const QString& file) const
    {
        auto* list = find<QListWidget>("FileListBox2");
        // value(0) is null when the file is not listed, so the highlight is then cleared.
        list->setCurrentItem(list->findItems(file, Qt::MatchExactly).value(0));
    }
    void doubleClickFolder(const QString& name) const
    {
        auto* list = find<QListWidget>("DirectoryListBox2");
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->text().trimmed() == name)
                emit list->itemDoubleClicked(list->item(row));
        }
    }

    QTemporaryDir hacks;
};

TEST(ScreenSaverPage, HasItsControlsAtTheirPlacesWithTheirTexts)
{
    SaverPageFixture f;
    f.openPage();
    auto* panel = f.find<widgets::BevelPanel>("Panel3");
    EXPECT_EQ(panel->geometry(), QRect(8, 8, 265, 225));
    EXPECT_EQ(panel->caption(), QStringLiteral("文件选中后请按左下角\"浏览\"按纽"));
    EXPECT_EQ(panel->color(), QColor(208, 208, 208));
    auto* label = f.find<QLabel>("Label24");
    EXPECT_EQ(label->parentWidget(), panel);
    EXPECT_EQ(label->pos(), QPoint(40, 72));
    EXPECT_EQ(label->text(), QStringLiteral("各级文件夹用鼠标双击即可打开"));

    EXPECT_EQ(f.find<QComboBox>("DriveComboBox2")->geometry(), QRect(288, 8, 169, 22));
    EXPECT_EQ(f.find<QListWidget>("DirectoryListBox2")->geometry(), QRect(288, 32, 169, 65));
    EXPECT_EQ(f.find<QListWidget>("FileListBox2")->geometry(), QRect(288, 96, 169, 105));
    auto* filter = f.find<QComboBox>("FilterComboBox2");
    EXPECT_EQ(filter->geometry(), QRect(288, 176, 161, 24));
    ASSERT_EQ(filter->count(), 1);
    EXPECT_EQ(filter->itemText(0), QStringLiteral("屏幕保护格式文件 (*.scr)"));

    const struct {
        const char* name;
        QRect place;
        QString caption;
        QString hint;
    } buttons[] = {
        {"SpeedButton27", {27, 248, 59, 25}, QStringLiteral("浏览"), QStringLiteral("点击预览选中的\"屏幕保护\"")},
        {"SpeedButton28", {112, 248, 59, 25}, QStringLiteral("设置"), QStringLiteral("设定休息时播放\"屏幕保护\"")},
        {"SpeedButton29", {200, 248, 59, 25}, QStringLiteral("不设"), QStringLiteral("休息时不播放\"屏幕保护\"")},
    };
    for (const auto& b : buttons) {
        auto* button = f.find<QToolButton>(b.name);
        EXPECT_EQ(button->geometry(), b.place) << b.name;
        EXPECT_EQ(button->text(), b.caption) << b.name;
        EXPECT_EQ(button->toolTip(), b.hint) << b.name;
    }

    auto* note = f.find<QPlainTextEdit>("Memopm");
    EXPECT_EQ(note->geometry(), QRect(288, 208, 169, 65));
    EXPECT_EQ(note->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    const QStringList lines = note->toPlainText().split(u'\n');
    // The note is stored as 16 lines. The two lines of item 2 are compared joined, so the place
    // where that item breaks doesn't matter.
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines.mid(0, 3), (QStringList{QStringLiteral("1 屏幕保护交互性很强,休"),
                                            QStringLiteral("息中播放可能影响休息质"),
                                            QStringLiteral("量,请您慎重选择!")}));
    EXPECT_EQ(lines[3] + lines[4], QStringLiteral("2 设定屏幕保护要通过密码确认"));
    EXPECT_EQ(lines.mid(5), (QStringList{
                                QStringLiteral("3 每次只能选定一个屏保"), QStringLiteral("文件.可浏览."),
                                QStringLiteral("4 浏览中有的屏幕保护只"), QStringLiteral("是一幅静态画面,这是屏"),
                                QStringLiteral("保制作时设定所致,并不"), QStringLiteral("影响实际播放效果!"),
                                QStringLiteral("5 设置:浏览中的文件设"), QStringLiteral("定生效后,每次休息中将"),
                                QStringLiteral("播放选定的屏保."), QStringLiteral("6 不设:选择后每次休息"),
                                QStringLiteral("中将不播放屏保.")}));
}

TEST(ScreenSaverPage, OpensTheHacksFolderWithItsRunnableFilesOnly)
{
    SaverPageFixture f;
    ScreenSaverPage& page = f.openPage();
    EXPECT_EQ(page.folder(), f.hacks.path());
    EXPECT_EQ(f.items("FileListBox2"), (QStringList{QStringLiteral("drift"), QStringLiteral("wander")}));
    // Only the last entry is checked; the subfolder is expected there.
    EXPECT_EQ(f.items("DirectoryListBox2").last(), QStringLiteral("more"));
    // Right after opening nothing is highlighted, so the path is empty.
    EXPECT_EQ(page.highlightedPath(), QString());
    f.highlight(QStringLiteral("wander"));
    EXPECT_EQ(page.highlightedPath(), f.hacks.filePath(QStringLiteral("wander")));
}

TEST(ScreenSaverPage, ShowingThePageAgainReturnsToTheHacksFolder)
{
    SaverPageFixture f;
    ScreenSaverPage& page = f.openPage();
    f.doubleClickFolder(QStringLiteral("more"));
    ASSERT_EQ(page.folder(), f.hacks.filePath(QStringLiteral("more")));
    EXPECT_TRUE(f.items("FileListBox2").isEmpty());
    // Showing another page and then this one again must reset the folder to the hacks folder.
    f.find<QToolButton>("SpeedButton2")->click();
    f.find<QToolButton>("SpeedButton7")->click();
    EXPECT_EQ(page.folder(), f.hacks.path());
    EXPECT_EQ(f.items("FileListBox2").size(), 2);
}

TEST(ScreenSaverPage, WithoutTheHacksFolderOpensTheHomeFolder)
{
    SaverPageFixture f;
    // A folder that does not exist falls back to the home folder.
    EXPECT_EQ(f.openPage(f.hacks.filePath(QStringLiteral("missing"))).folder(), QDir::homePath());
}

struct ChoiceCase {
    const char* name;
    // Starting value of bj. In the rows, a right password turns 3 into 5 and 2 into 4, while a
    // refusal leaves it unchanged.
    qint32 bj;
    // Starting value of the tpbj flag.
    bool pictureOn;
    // Starting value of the yybj flag.
    bool musicOn;
    std::optional<QString> answer; // none: the box is cancelled
    const char* highlighted;       // file highlighted in the list, or none
    qint32 bjAfter;
    const char* pathAfter;         // file in the hacks folder; "" empty; nullptr the old path kept
    QString message;
};

const QString kChosen = QStringLiteral("该屏保已被选中，关闭“属性选项”窗体即刻生效！");
const QString kRefused = QStringLiteral("密码或输入有误,该屏保未被选中，若需要请重新选择!");
const QString kOldPath = QStringLiteral("/old/hack");

const ChoiceCase kChoices[] = {
    {"RightPasswordTakesThePictureOutAndTheSaverIn", 3, true, true, QStringLiteral("580742"), "drift", 5, "drift",
     kChosen},
    {"RightPasswordWithNothingHighlightedStoresAnEmptyPath", 2, true, false, QStringLiteral("580742"), nullptr, 4,
     "", kChosen},
    {"WrongPasswordChangesNothing", 3, true, true, QStringLiteral("580743"), "drift", 3, nullptr, kRefused},
    {"CancelChangesNothing", 3, true, true, std::nullopt, "drift", 3, nullptr, kRefused},
    {"PrefilledTextIsNoPassword", 1, false, true, QStringLiteral("是否必要请谨慎选择"), "wander", 1, nullptr,
     kRefused},
};

class Choice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(Choice, AsksForThePasswordAndSavesWithCodeSixEitherWay)
{
    const ChoiceCase c = GetParam();
    SaverPageFixture f;
    f.setInteger("bj", c.bj);
    f.setFlag("tpbj", c.pictureOn);
    f.setFlag("yybj", c.musicOn);
    // pmbh is seeded with kOldPath so that rows keeping the path can be told apart from rows that
    // clear it.
    f.setText("pmbh", kOldPath);
    f.openPage();
    if (c.highlighted)
        f.highlight(QString::fromLatin1(c.highlighted));
    if (c.answer)
        f.dialogs.textAnswers.append(*c.answer);

    f.find<QToolButton>("SpeedButton28")->click();

    // Every row asks the same question, with the same title, prompt and prefilled text; the last
    // row answers with that prefilled text itself.
    EXPECT_EQ(f.dialogs.questions, (QList<RecordingDialogs::Question>{{QStringLiteral("屏幕保护设置密码确认"),
                                                                       QStringLiteral("请输入六位密码数字"),
                                                                       QStringLiteral("是否必要请谨慎选择")}}));
    EXPECT_EQ(f.dialogs.messages, QStringList{c.message});
    // Exactly one code 6 is broadcast, whether the password was right or not.
    EXPECT_EQ(f.broadcast.codes, QList<qint32>{6});
    EXPECT_EQ(f.integer("bj"), c.bjAfter);
    // A null pathAfter expects the old path, "" expects an empty path, and a name expects that
    // file in the hacks folder.
    const QString path = !c.pathAfter ? kOldPath
                         : *c.pathAfter ? f.hacks.filePath(QString::fromLatin1(c.pathAfter))
                                        : QString();
    EXPECT_EQ(f.text("pmbh"), path);
}

INSTANTIATE_TEST_SUITE_P(ScreenSaverPage, Choice, ::testing::ValuesIn(kChoices),
                         [](const ::testing::TestParamInfo<ChoiceCase>& row) { return std::string(row.param.name); });

TEST(ScreenSaverPage, TurningOffClearsOnlyTheSaverAndKeepsThePath)
{
    SaverPageFixture f;
    f.setInteger("bj", 3);
    f.setFlag("tpbj", true);
    f.setFlag("yybj", true);
    f.openPage();
    f.highlight(QStringLiteral("drift"));
    f.dialogs.textAnswers.append(QStringLiteral("580742"));
    f.find<QToolButton>("SpeedButton28")->click();
    ASSERT_EQ(f.integer("bj"), 5);

    // Turning off asks nothing and shows nothing. bj goes from 5 to 1, pmbh keeps the drift path,
    // and the second code 6 is this save.
    f.find<QToolButton>("SpeedButton29")->click();

    EXPECT_EQ(f.integer("bj"), 1);
    EXPECT_EQ(f.text("pmbh"), f.hacks.filePath(QStringLiteral("drift")));
    EXPECT_EQ(f.broadcast.codes, (QList<qint32>{6, 6}));
    EXPECT_EQ(f.dialogs.messages, QStringList{kChosen}); // no question, no message
    EXPECT_EQ(f.dialogs.questions.size(), 1);
}

TEST(ScreenSaverPage, TheChoiceIsAnnouncedBeforeThePreviewsCloseAndTheChoiceIsSaved)
{
    SaverPageFixture f;
    f.setInteger("bj", 3);
    ScreenSaverPage& page = f.openPage();
    f.highlight(QStringLiteral("drift"));
    f.find<QToolButton>("SpeedButton27")->click();
    ASSERT_EQ(page.runningPreviews().size(), 1);
    f.dialogs.textAnswers.append(QStringLiteral("580742"));
    qsizetype previewsBehindTheBox = -1;
    qint32 bjBehindTheBox = -1;
    // whileShown runs while the message is on screen. What it captures shows that the message
    // comes while the preview still runs and before bj is written.
    f.dialogs.whileShown = [&](const QString&) {
        previewsBehindTheBox = page.runningPreviews().size();
        bjBehindTheBox = f.integer("bj");
    };
    f.find<QToolButton>("SpeedButton28")->click();
    EXPECT_EQ(f.dialogs.messages, QStringList{kChosen});
    EXPECT_EQ(previewsBehindTheBox, 1);
    EXPECT_EQ(bjBehindTheBox, 3);
    // qWaitFor processes events while it waits, so the preview process can be seen to end.
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.runningPreviews().isEmpty(); }, 10000));
    EXPECT_EQ(f.integer("bj"), 5);
}

TEST(ScreenSaverPage, LeavingThePageEndsItsPreviews)
{
    SaverPageFixture f;
    ScreenSaverPage& page = f.openPage();
    f.highlight(QStringLiteral("drift"));
    f.find<QToolButton>("SpeedButton27")->click();
    f.find<QToolButton>("SpeedButton27")->click();
    // Each click on SpeedButton27 starts another preview, so two are running.
    ASSERT_EQ(page.runningPreviews().size(), 2);
    // Moving to the schedule page must end both previews and remove their "Preview" widgets from
    // the panel.
    f.find<QToolButton>("SpeedButton1")->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.runningPreviews().isEmpty(); }, 10000));
    EXPECT_TRUE(page.previewPanel()->findChildren<QWidget*>(QStringLiteral("Preview")).isEmpty());
}

TEST(ScreenSaverPage, ChoiceThatCannotBeSavedIsNotAnnounced)
{
    SaverPageFixture f;
    f.store.remove(QStringLiteral("yysb")); // the load stops there: nothing is saved in this run
    f.openPage();
    // Drops the messages from the failed load, so only the choice's message is checked.
    f.dialogs.messages.clear();
    f.highlight(QStringLiteral("drift"));
    f.dialogs.textAnswers.append(QStringLiteral("580742"));
    f.find<QToolButton>("SpeedButton28")->click();
    EXPECT_FALSE(f.dialogs.messages.contains(kChosen));
    EXPECT_EQ(f.dialogs.messages, QStringList{QStringLiteral("设置未能读入,屏保没有保存!")});
    // The choice does not reach the in-memory settings either.
    EXPECT_EQ(f.model.settings().screenSaverPart, 0);
}

} // namespace
} // namespace kewa::options::testing
