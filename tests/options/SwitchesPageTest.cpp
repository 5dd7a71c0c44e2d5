// The switches page: the message line, the daily maxims and their file, and the timed
// functions, on the real window over a real store and a real maxim file.
#include "OptionsFixture.h"

#include "kewa/options/ClickPanel.h"
#include "kewa/options/SwitchesPage.h"
#include "kewa/settings/IniFile.h"
#include "kewa/settings/TimeOfDayText.h"
#include "kewa/testing/MaximFiles.h"
#include "kewa/widgets/BevelPanel.h"
#include "kewa/widgets/SpinEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace kewa::options::testing {
namespace {

// Turns a UTF-8 literal into a QString, so the expected Chinese texts compare exactly with the
// texts the widgets hold.
QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// Shared setup for every switches-page test. Each test gets its own OptionsFixture and its own
// temporary install folder, and that folder holds the maxim file kewa.ini.
struct SwitchesFixture : ::testing::Test {
    OptionsFixture f;
    QTemporaryDir install;

    void SetUp() override
    {
        ASSERT_TRUE(install.isValid());
        // KEWA_HOME is saved here and put back in TearDown. The page looks for the maxim file and
        // the program it launches under that folder, so pointing it at the temporary folder keeps
        // each test's files apart.
        previousHome = qgetenv("KEWA_HOME");
        qputenv("KEWA_HOME", install.path().toLocal8Bit());
        // Baseline store for each test. The maxims switch is on. mrtxs is 7 = 1 + 2 + 4, one bit
        // for each of CheckBox8, 9 and 10, as UntickingAllThreeCategoriesStoresZero traces. cxkg
        // and gjzt are 0, so no timed function is armed when the page starts.
        f.setFlag("mryt", true);
        f.setInteger("mrtxs", 7);
        f.setInteger("cxkg", 0);
        f.setInteger("gjzt", 0);
    }
    void TearDown() override { qputenv("KEWA_HOME", previousHome); }
    QByteArray previousHome;

    QString iniPath() const { return install.filePath(QStringLiteral("kewa.ini")); }
    // Must run before open(): the page tidies and rewrites this file when it starts.
    void putIni(const char* content) const
    {
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Builds a new IniFile on each call, so every read sees what the page has written to disk by
    // that moment.
    settings::IniFile ini() const { return settings::IniFile(iniPath()); }
    // Opening the window may broadcast codes of its own. Clearing them here means every later
    // check of f.broadcast.codes counts only what the test's own actions caused.
    void open()
    {
        f.open();
        f.broadcast.codes.clear();
    }
    SwitchesPage& page() { return *f.window->switchesPage(); }
    // Edit4 is the page's message line; most checks read the text it reports.
    QString line() const { return f.find<QLineEdit>("Edit4")->text(); }
    void click(const char* button) { f.find<QToolButton>(button)->click(); }
    ClickPanel* panel(const char* name) { return f.find<ClickPanel>(name); }
    // A single left click. The double-click tests use the four-event sequence below, because one
    // press and release already counts as a click.
    void clickPanel(const char* name) { QTest::mouseClick(panel(name), Qt::LeftButton); }
    // What a window system delivers for a double click: press, release, double click, release.
    void doubleClickPanel(const char* name)
    {
        ClickPanel* target = panel(name);
        QTest::mousePress(target, Qt::LeftButton);
        QTest::mouseRelease(target, Qt::LeftButton);
        QTest::mouseDClick(target, Qt::LeftButton);
        QTest::mouseRelease(target, Qt::LeftButton);
    }
    // Saves a screenshot only when KEWA_ARTIFACTS names a folder. Without it the method returns
    // before grabbing anything, so the result of the test is the same either way.
    void saveArtifact(const char* name)
    {
        const QString folder = qEnvironmentVariable("KEWA_ARTIFACTS");
        if (folder.isEmpty())
            return;
        const QImage shot = f.window->grab().toImage();
        ASSERT_FALSE(shot.isNull());
        QDir().mkpath(folder + QStringLiteral("/options"));
        EXPECT_TRUE(shot.save(folder + QStringLiteral("/options/") + QString::fromLatin1(name)));
    }
};

// ---- the message line ----------------------------------------------------------------

struct LineCase {
    // Label used in the generated test name; in the Bytes cases it gives the encoded length of
    // text.
    const char* name;
    const char* text;
    // Expected x position of Edit4 after the text is shown.
    int left;
    // Whether GroupBox5 keeps its caption; only the 42-byte case expects an empty title.
    bool captionShown;
};
class MessageLinePlacement : public SwitchesFixture, public ::testing::WithParamInterface<LineCase> {};

// The cases show the left edge moving left as the text grows. It is 192 for the empty text, 107
// for 34 bytes and 89 for 41. At 42 bytes it is 87, and GroupBox5's caption is also cleared to
// make room.
TEST_P(MessageLinePlacement, LeftEdgeFollowsTheGb2312LengthAndLongTextsHideTheCaption)
{
    open();
    page().messageLine().show(utf8(GetParam().text));
    EXPECT_EQ(f.find<QLineEdit>("Edit4")->x(), GetParam().left);
    EXPECT_EQ(line(), utf8(GetParam().text));
    EXPECT_EQ(f.find<QGroupBox>("GroupBox5")->title(), GetParam().captionShown ? utf8("定时开关") : QString());
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, MessageLinePlacement,
    ::testing::Values(LineCase{"Bytes34", "您已关闭每日格言功能,相关设置生效!", 107, true},
                      LineCase{"Bytes41", "您已设置只在每天开机后一小时显示格言一次!", 89, true},
                      LineCase{"Bytes42", "一二三四五六七八九十一二三四五六七八九十一", 87, false},
                      LineCase{"Empty", "", 192, true}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SwitchesFixture, UntickingTheMaximsReportsOnTheLineAndSaves)
{
    open();
    // Unticking CheckBox7 turns mryt off, disables the switches that depend on it, and saves once,
    // which broadcasts 12.
    f.find<QCheckBox>("CheckBox7")->click();
    EXPECT_EQ(line(), utf8("您已关闭每日格言功能,相关设置生效!"));
    EXPECT_EQ(f.find<QLineEdit>("Edit4")->x(), 107);
    EXPECT_FALSE(f.flag("mryt"));
    EXPECT_FALSE(f.find<QCheckBox>("CheckBox8")->isEnabled());
    EXPECT_FALSE(f.find<QRadioButton>("RadioButton11")->isEnabled());
    EXPECT_EQ(f.broadcast.codes, QList<qint32>{12});
}

// ---- the switches --------------------------------------------------------------------

TEST_F(SwitchesFixture, UntickingAllThreeCategoriesStoresZero)
{
    // Traced from the baseline 7: unticking CheckBox8 clears bit 1, giving 6. Unticking CheckBox9
    // and CheckBox10 clears 2 and 4, giving 0. Ticking CheckBox9 again gives 2. Each click saves
    // and broadcasts 12, so the four clicks leave four codes.
    open();
    f.find<QCheckBox>("CheckBox8")->click();
    EXPECT_EQ(f.integer("mrtxs"), 6);
    EXPECT_EQ(line(), utf8("显示<每日格言>时将不再出现<人生格言>内容!"));
    f.find<QCheckBox>("CheckBox9")->click();
    f.find<QCheckBox>("CheckBox10")->click();
    EXPECT_EQ(f.integer("mrtxs"), 0);
    EXPECT_EQ(line(), utf8("显示<每日格言>时将不再出现<休闲禅语>内容!"));
    f.find<QCheckBox>("CheckBox9")->click();
    EXPECT_EQ(f.integer("mrtxs"), 2);
    EXPECT_EQ(line(), utf8("显示<每日格言>时将包含<健康警句>内容!"));
    EXPECT_EQ(f.broadcast.codes, QList<qint32>({12, 12, 12, 12}));
}

TEST_F(SwitchesFixture, StartSetsTheSwitchesFromTheStoreWithoutSaving)
{
    // The stored 5 is bits 1 and 4, so CheckBox8 and CheckBox10 start ticked and CheckBox9 does
    // not. With mryt false, every dependent switch starts disabled.
    f.setFlag("mryt", false);
    f.setFlag("mrcs", true);
    f.setFlag("mrsj", true);
    f.setInteger("mrtxs", 5);
    open();
    EXPECT_TRUE(f.find<QRadioButton>("RadioButton11")->isChecked());
    EXPECT_TRUE(f.find<QCheckBox>("CheckBox11")->isChecked());
    EXPECT_TRUE(f.find<QCheckBox>("CheckBox8")->isChecked());
    EXPECT_FALSE(f.find<QCheckBox>("CheckBox9")->isChecked());
    EXPECT_TRUE(f.find<QCheckBox>("CheckBox10")->isChecked());
    EXPECT_FALSE(f.find<QCheckBox>("CheckBox7")->isChecked());
    for (const char* name : {"CheckBox8", "CheckBox9", "CheckBox10", "CheckBox11"})
        EXPECT_FALSE(f.find<QCheckBox>(name)->isEnabled()) << name;
    EXPECT_FALSE(f.find<QRadioButton>("RadioButton10")->isEnabled());
    // Setting the widgets from the store does not count as a change, so nothing is broadcast.
    EXPECT_TRUE(f.broadcast.codes.isEmpty());
}

struct RefusalCase {
    const char* button;
    const char* refusal;
    const char* caption;
};
class ModeRefusal : public SwitchesFixture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ModeRefusal, WithMaximsOffTheModeButtonsOnlyRefuse)
{
    // With the maxims off, the mode buttons only write a refusal to the line. Their captions stay
    // the same and neither Panel21 nor Panel22 is shown.
    f.setFlag("mryt", false);
    open();
    click(GetParam().button);
    EXPECT_EQ(line(), utf8(GetParam().refusal));
    EXPECT_EQ(f.find<QToolButton>(GetParam().button)->text(), utf8(GetParam().caption));
    EXPECT_TRUE(f.find<widgets::BevelPanel>("Panel21")->isHidden());
    EXPECT_TRUE(f.find<widgets::BevelPanel>("Panel22")->isHidden());
    EXPECT_TRUE(f.broadcast.codes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ModeRefusal,
    ::testing::Values(RefusalCase{"SpeedButton30", "您尚未选中启动每日格言功能,不能浏览和编辑格言内容!", "浏览编辑格言"},
                      RefusalCase{"SpeedButton33", "您尚未选中启动每日格言功能,不能设置提示框颜色和字体!", "设置颜色字体"}));

TEST_F(SwitchesFixture, TheTwoModesHideEachOthersPanelButKeepTheirFlags)
{
    open();
    f.window->show();
    click("SpeedButton30");
    EXPECT_EQ(f.find<QToolButton>("SpeedButton30")->text(), utf8("退出格言编辑"));
    EXPECT_FALSE(f.find<widgets::BevelPanel>("Panel21")->isHidden());
    // Entering the colour mode hides the browsing panel but leaves SpeedButton30 with its exit
    // caption, so the browse flag survives. The next click on SpeedButton30 therefore leaves
    // browsing instead of entering it.
    click("SpeedButton33");
    EXPECT_TRUE(f.find<widgets::BevelPanel>("Panel21")->isHidden());
    EXPECT_FALSE(f.find<widgets::BevelPanel>("Panel22")->isHidden());
    EXPECT_EQ(f.find<QToolButton>("SpeedButton30")->text(), utf8("退出格言编辑"));
    EXPECT_EQ(line(), utf8("设置提示框颜色字体完成后,退出后可浏览其效果."));
    click("SpeedButton30"); // leaves browsing; the colour panel stays
    EXPECT_EQ(f.find<QToolButton>("SpeedButton30")->text(), utf8("浏览编辑格言"));
    EXPECT_EQ(line(), utf8("浏览编辑已完成并退出,您可继续设置其它选项."));
    EXPECT_FALSE(f.find<widgets::BevelPanel>("Panel22")->isHidden());
    // Each of the three mode clicks saves once.
    EXPECT_EQ(f.broadcast.codes, QList<qint32>({12, 12, 12}));
}

TEST_F(SwitchesFixture, ShowingThePageGivesTheSwitchesTheirTwoLineTips)
{
    open();
    // The tips are set by the page's show handler, not when the window opens, so before
    // onSwitchesButtonClicked the tip is still empty.
    EXPECT_EQ(f.find<QCheckBox>("CheckBox7")->toolTip(), QString());
    f.window->onSwitchesButtonClicked();
    EXPECT_EQ(f.find<QCheckBox>("CheckBox7")->toolTip(), utf8("选中则启动每日格言功能\n否则为关闭格言各项功能"));
    EXPECT_EQ(f.find<QCheckBox>("CheckBox11")->toolTip(), utf8("选中则随机提取格言显示\n否则为顺序提取格言显示"));
}

// ---- browsing, editing and the preview ----------------------------------------------

TEST_F(SwitchesFixture, TypingAPartOfACategoryNameKeepsThePreviousCategory)
{
    // Category a holds two maxims and b holds three. Each key is the section letter plus an index
    // counted from 0.
    putIni("[a]\r\na0=life zero\r\na1=life one\r\n[b]\r\nb0=health zero\r\nb1=health one\r\nb2=health two\r\n");
    open();
    click("SpeedButton30");
    auto* list = f.find<QComboBox>("ComboBox1");
    // Index 1 selects section b. The spin starts at 1, so the line shows b1.
    list->setCurrentIndex(1);
    EXPECT_EQ(line(), QStringLiteral("health one"));
    // A partial category name matches no entry, so category b stays in force and the line keeps
    // reading from it. Moving the spin afterwards still reads b2.
    list->setEditText(utf8("人生"));
    EXPECT_EQ(line(), QStringLiteral("health one"));
    f.find<widgets::SpinEdit>("SpinEdit7")->setValue(2);
    EXPECT_EQ(line(), QStringLiteral("health two"));
}

TEST_F(SwitchesFixture, AfterModifyThePreviewShowsTheNewMaximWhileTheLineConfirms)
{
    putIni("[a]\r\na0=zero\r\na1=old maxim\r\n");
    open();
    click("SpeedButton30");
    f.find<QComboBox>("ComboBox1")->setCurrentIndex(0);
    EXPECT_EQ(line(), QStringLiteral("old maxim"));
    // The new text is typed into the message line itself. SpeedButton19 then writes it over the
    // key the line was showing, a1, and leaves a0 unchanged.
    f.find<QLineEdit>("Edit4")->setText(utf8("新的格言"));
    click("SpeedButton19");
    // The reply names the category and the spin index, here 1.
    EXPECT_EQ(line(), utf8("您已将“人生格言”第 1 句成功修改！浏览吗？"));
    EXPECT_EQ(ini().readString(QStringLiteral("a"), QStringLiteral("a1")), utf8("新的格言"));
    EXPECT_EQ(ini().readString(QStringLiteral("a"), QStringLiteral("a0")), QStringLiteral("zero"));
    EXPECT_EQ(f.broadcast.codes, QList<qint32>{12}); // the mode button's save; "修改" saves nothing

    // SpeedButton32 copies the edited maxim into [d] dd, sets mrfdts, saves, and starts qelm from
    // the KEWA_HOME folder set in SetUp. The fixture records exactly one process start.
    click("SpeedButton32");
    EXPECT_EQ(ini().readString(QStringLiteral("d"), QStringLiteral("dd")), utf8("新的格言"));
    EXPECT_EQ(f.integer("mrfdts"), 4);
    EXPECT_EQ(f.broadcast.codes.last(), 12);
    ASSERT_EQ(f.platform.processes.starts.size(), 1);
    EXPECT_EQ(f.platform.processes.starts[0].program, QDir(install.path()).filePath(QStringLiteral("qelm")));
}

TEST_F(SwitchesFixture, ModifyBeforeAnyCategoryWritesNothing)
{
    open();
    click("SpeedButton30");
    f.find<QLineEdit>("Edit4")->setText(QStringLiteral("lost"));
    // With no category chosen yet, SpeedButton19 only writes a refusal to the line.
    click("SpeedButton19");
    EXPECT_EQ(line(), utf8("请先选择格言类别,再修改格言!"));
    QFile file(iniPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)); // made by the tidy-up at start
    // Only the absence of the typed text is checked, because the tidy-up at start has already
    // written the file.
    EXPECT_FALSE(file.readAll().contains("lost"));
}

TEST_F(SwitchesFixture, AFailedWriteOfTheMaximFileIsShownOnTheLine)
{
    putIni("[a]\r\na1=kept\r\n");
    open();
    click("SpeedButton30");
    f.find<QComboBox>("ComboBox1")->setCurrentIndex(0);
    // The install folder gone: nothing can be written any more.
    ASSERT_TRUE(install.remove());
    f.find<QLineEdit>("Edit4")->setText(QStringLiteral("changed"));
    click("SpeedButton19");
    // On a failed write, the line text is expected to contain the ini path, and the success reply
    // must not appear.
    EXPECT_TRUE(line().contains(iniPath())) << line().toStdString();
    EXPECT_FALSE(line().contains(utf8("成功")));
}

TEST_F(SwitchesFixture, StartTidiesTheMaximFileAndReadsTheBoxLooks)
{
    // The file starts at a1 and has no count keys, and [d] holds one colour and a font size.
    putIni("[a]\r\na1=one\r\na2=two\r\n[d]\r\ncolor1=255\r\nfonts=20\r\n");
    open();
    // The tidy-up renumbers entries from 0, so a1 becomes a0. It also writes each section's count:
    // aa is 2 for a's two maxims, and cc is 0 for the missing section c.
    EXPECT_EQ(ini().readString(QStringLiteral("a"), QStringLiteral("a0")), QStringLiteral("one"));
    EXPECT_EQ(ini().readInteger(QStringLiteral("a"), QStringLiteral("aa"), -1), 2);
    EXPECT_EQ(ini().readInteger(QStringLiteral("c"), QStringLiteral("cc"), -1), 0);
    // color1=255 is read with red in the low byte, which gives pure red. The colour test below
    // writes in the same layout.
    EXPECT_EQ(f.find<QLabel>("Label22")->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(f.find<QLabel>("Label25")->palette().color(QPalette::Window), QColor(136, 215, 221));
    // Label36's point size comes from fonts in [d].
    EXPECT_EQ(f.find<QLabel>("Label36")->font().pointSize(), 20);
    EXPECT_EQ(f.find<QLabel>("Label36")->palette().color(QPalette::WindowText), QColor(0, 128, 128));
}

TEST_F(SwitchesFixture, AHundredThousandMaximsAreTidiedCountedAndBrowsed)
{
    // Builds a file with 40000, 35000 and 25000 maxims in sections a, b and c, checking that the
    // tidy-up and the counts cope with 100000 entries.
    ASSERT_TRUE(kewa::testing::writeNumberedMaximFile(iniPath(), {40000, 35000, 25000}, 1, false));
    open();
    EXPECT_EQ(ini().readInteger(QStringLiteral("a"), QStringLiteral("aa"), -1), 40000);
    EXPECT_EQ(ini().readInteger(QStringLiteral("c"), QStringLiteral("cc"), -1), 25000);
    // With no size stored in [d], the sample font falls back to 16.
    EXPECT_EQ(f.find<QLabel>("Label36")->font().pointSize(), 16);
    click("SpeedButton30");
    f.find<QComboBox>("ComboBox1")->setCurrentIndex(1);
    // Spin value 99 reads key b99. After the renumbering it holds the maxim numbered 100, the same
    // one-step shift as a1 becoming a0 above.
    f.find<widgets::SpinEdit>("SpinEdit7")->setValue(99);
    EXPECT_EQ(line(), kewa::testing::numberedMaxim(QStringLiteral("b"), 100));
}

TEST_F(SwitchesFixture, ColoursAreWrittenWhetherChosenOrNotAndACancelKeepsTheSample)
{
    open();
    click("SpeedButton33");
    // The fixture answers the next colour request with (1, 2, 3).
    f.dialogs.colourAnswers = {QColor(1, 2, 3)};
    click("SpeedButton40");
    // The colour is stored with red in the low byte: red 1, green 2 and blue 3 give 0x030201.
    EXPECT_EQ(ini().readInteger(QStringLiteral("d"), QStringLiteral("color1"), -1), 0x030201);
    EXPECT_EQ(f.find<QLabel>("Label22")->palette().color(QPalette::Window), QColor(1, 2, 3));
    click("SpeedButton42"); // cancelled: the stored colour stays what it was
    // Two colour dialogs were opened in all. The second had no prepared answer left and counts as
    // cancelled.
    EXPECT_EQ(f.dialogs.colourDialogs, 2);
    EXPECT_EQ(ini().readInteger(QStringLiteral("d"), QStringLiteral("color3"), -1), 12615808);

    QFont chosen(QStringLiteral("DejaVu Sans"));
    chosen.setPointSize(16);
    f.dialogs.fontAnswers = {chosen};
    // A chosen font writes its family, size and colour to fontn, fonts and fontc.
    click("SpeedButton39");
    EXPECT_EQ(ini().readString(QStringLiteral("d"), QStringLiteral("fontn")), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(ini().readInteger(QStringLiteral("d"), QStringLiteral("fonts"), -1), 16);
    EXPECT_EQ(ini().readInteger(QStringLiteral("d"), QStringLiteral("fontc"), -1), 8421376);
    // The whole file is read before the second, cancelled font dialog, so the comparison would
    // catch any write at all.
    const QByteArray before = [&] {
        QFile file(iniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    click("SpeedButton39"); // cancelled: nothing written
    QFile after(iniPath());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    // Colour and font choices write the ini file but broadcast nothing.
    EXPECT_EQ(f.broadcast.codes, QList<qint32>{12}); // only the mode button saved
}

TEST_F(SwitchesFixture, ScreenshotsOfBothModes)
{
    // Two maxims in category a give the browse screenshot some text to show.
    putIni("[a]\r\na0=不积跬步,无以至千里。\r\na1=千里之行,始于足下。\r\n");
    open();
    f.window->show();
    click("SpeedButton8"); // the page button "开关"
    // SpeedButton8 switches to page 8, which the screenshot names refer to.
    EXPECT_EQ(f.window->activePage(), f.window->page(8));
    click("SpeedButton30");
    f.find<QComboBox>("ComboBox1")->setCurrentIndex(0);
    saveArtifact("TabSheet8-browse.png");
    click("SpeedButton33");
    saveArtifact("TabSheet8-colours.png");
}

// ---- the timed functions -------------------------------------------------------------

struct TimesCase {
    const char* name;
    QTime start, stop;
    bool nextDay;
};
class TimedStartMessage : public SwitchesFixture, public ::testing::WithParamInterface<TimesCase> {};

TEST_P(TimedStartMessage, AStopNotLaterThanTheStartIsTomorrow)
{
    // A program path must be stored first, or confirming does nothing (see
    // ConfirmWithoutAProgramDoesNothing).
    f.setText("cxm", QStringLiteral("/usr/bin/true"));
    open();
    f.find<QTimeEdit>("DateTimePicker1")->setTime(GetParam().start);
    f.find<QTimeEdit>("DateTimePicker2")->setTime(GetParam().stop);
    clickPanel("Panel17");
    const QString start = settings::timeOfDayText(GetParam().start);
    const QString stop = settings::timeOfDayText(GetParam().stop);
    // The stop is shown as tomorrow whenever it is not after the start. The 22:00 to 08:00 pair
    // and the equal 09:30:15 pair both get the word; 08:00 to 22:00 does not.
    EXPECT_EQ(line(), utf8("您已预定: 所选程序") + start + (GetParam().nextDay ? utf8("开始 明天") : utf8("开始 ")) + stop
                          + utf8("结束"));
    // Confirming sets cxkg to 1 and stores both times as the same texts the message shows.
    EXPECT_EQ(f.integer("cxkg"), 1);
    EXPECT_EQ(f.text("cxks"), start);
    EXPECT_EQ(f.text("cxgs"), stop);
    EXPECT_EQ(panel("Panel17")->caption(), utf8("设置已确定"));
}

INSTANTIATE_TEST_SUITE_P(Times, TimedStartMessage,
                         ::testing::Values(TimesCase{"Overnight", QTime(22, 0), QTime(8, 0), true},
                                           TimesCase{"Equal", QTime(9, 30, 15), QTime(9, 30, 15), true},
                                           TimesCase{"SameDay", QTime(8, 0), QTime(22, 0), false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SwitchesFixture, ConfirmWithoutAProgramDoesNothing)
{
    f.setText("cxm", QString());
    open();
    const QString before = line();
    // With cxm empty, the click changes nothing: the line, cxkg and the broadcasts all stay as
    // they were.
    clickPanel("Panel17");
    EXPECT_EQ(line(), before);
    EXPECT_EQ(f.integer("cxkg"), 0);
    EXPECT_TRUE(f.broadcast.codes.isEmpty());
}

TEST_F(SwitchesFixture, ADoubleClickOnConfirmArmsAndThenCancels)
{
    f.setText("cxm", QStringLiteral("/usr/bin/true"));
    open();
    // The first press and release arm the timed start, and the double click then cancels it. cxkg
    // ends at 0, the times written by the first click stay, and each half broadcasts 13.
    doubleClickPanel("Panel17");
    EXPECT_EQ(f.integer("cxkg"), 0);
    EXPECT_EQ(f.text("cxm"), QStringLiteral("/usr/bin/true"));
    EXPECT_FALSE(f.text("cxks").isEmpty()); // kept from the click
    EXPECT_EQ(line(), utf8("定时启动和关闭程序设置已取消!"));
    EXPECT_EQ(panel("Panel17")->caption(), utf8("请确定设置"));
    EXPECT_EQ(f.broadcast.codes, QList<qint32>({13, 13}));
}

TEST_F(SwitchesFixture, ChoosingTheProgramAndCancellingStillSaysChosen)
{
    f.setText("cxm", QStringLiteral("/usr/bin/old"));
    open();
    // With a program already stored, the first click only reports it. The second opens the file
    // dialog, whose title and root starting folder are checked below.
    clickPanel("Panel16");
    EXPECT_EQ(panel("Panel16")->caption(), utf8("程序已选定"));
    EXPECT_EQ(line(), utf8("您预选的程序路径: /usr/bin/old"));
    f.dialogs.answerNextFileDialog(QStringLiteral("/usr/bin/new"));
    clickPanel("Panel16");
    EXPECT_EQ(f.text("cxm"), QStringLiteral("/usr/bin/new"));
    ASSERT_FALSE(f.dialogs.fileRequests.isEmpty());
    EXPECT_EQ(f.dialogs.fileRequests.first().title, utf8("请选择您希望定时启动的程序"));
    EXPECT_EQ(f.dialogs.fileRequests.first().folder, QStringLiteral("/"));
    // Both clicks broadcast 13, including the one that only reported the stored program.
    EXPECT_EQ(f.broadcast.codes, QList<qint32>({13, 13}));
}

TEST_F(SwitchesFixture, ADoubleClickOnIdleShutdownEndsItButKeepsTheSmartState)
{
    f.setInteger("znzt", 0);
    open();
    // The double click ends the idle shutdown and clears gjzt and jzgj. znzt is left at 2 rather
    // than its starting 0, and the spin shows 30.
    doubleClickPanel("Panel19");
    EXPECT_EQ(f.integer("gjzt"), 0);
    EXPECT_EQ(f.text("jzgj"), QString());
    EXPECT_EQ(f.integer("znzt"), 2);
    EXPECT_EQ(f.find<widgets::SpinEdit>("SpinEdit6")->text(), QStringLiteral("30"));
    EXPECT_EQ(line(), utf8("自动关机[键盘鼠标静滞]设置已取消!"));
    EXPECT_EQ(f.broadcast.codes, QList<qint32>({15, 15}));
}

TEST_F(SwitchesFixture, IdleMinutesOutsideTheLimitsAreBroughtInsideBeforeTheyAreStored)
{
    open();
    // 5 is below the lower limit. Confirming stores 20 and the line reports 20, so the value is
    // brought into range before the store sees it.
    f.find<widgets::SpinEdit>("SpinEdit6")->setText(QStringLiteral("5"));
    clickPanel("Panel19");
    EXPECT_EQ(f.text("jzgj"), QStringLiteral("20"));
    EXPECT_EQ(f.integer("gjzt"), 2);
    EXPECT_EQ(line(), utf8("您已设定: 电脑静滞[键盘鼠标不动]20分钟自动关机!"));
}

TEST_F(SwitchesFixture, CancellingTheTimedShutdownEndsAnArmedIdleShutdown)
{
    // An idle shutdown of 45 minutes is armed, and the page shows it at start with a prompt to
    // change it.
    f.setInteger("gjzt", 2);
    f.setText("jzgj", QStringLiteral("45"));
    open();
    EXPECT_EQ(line(), utf8("您已设定: 电脑静滞[键盘鼠标不动]45分钟自动关机! 修改吗?"));
    // Cancelling the timed shutdown also ends the idle one, since both live in gjzt: it drops from
    // 2 to 0.
    doubleClickPanel("Panel18");
    EXPECT_EQ(f.integer("gjzt"), 0);
    EXPECT_EQ(f.text("dsgj"), QString());
    EXPECT_EQ(line(), utf8("定时关机设置已取消!"));
}

TEST_F(SwitchesFixture, ArmingTheIdleShutdownReplacesTheTimedOneAndKeepsItsTime)
{
    open();
    f.find<QTimeEdit>("DateTimePicker3")->setTime(QTime(23, 0));
    clickPanel("Panel18");
    EXPECT_EQ(line(), utf8("您已设定: ") + settings::timeOfDayText(QTime(23, 0)) + utf8("定时关机!"));
    // Arming the idle shutdown sets gjzt to 2 and replaces the timed shutdown, but dsgj keeps the
    // 23:00 text.
    clickPanel("Panel19");
    EXPECT_EQ(f.integer("gjzt"), 2);
    EXPECT_EQ(f.text("dsgj"), settings::timeOfDayText(QTime(23, 0)));
    // The clock of the doubles stands at 15:10: an earlier time is tomorrow's.
    f.find<QTimeEdit>("DateTimePicker3")->setTime(QTime(7, 0));
    // 07:00 is earlier than the 15:10 clock, so the line reports it for tomorrow.
    clickPanel("Panel18");
    EXPECT_EQ(line(), utf8("您已设定: 明天") + settings::timeOfDayText(QTime(7, 0)) + utf8("定时关机!"));
}

TEST_F(SwitchesFixture, ChangingOnlyAPickerAnnouncesButStoresNoTime)
{
    f.setText("cxks", QString());
    open();
    f.find<QTimeEdit>("DateTimePicker1")->setTime(QTime(20, 0));
    f.find<QTimeEdit>("DateTimePicker3")->setTime(QTime(21, 0));
    // Changing DateTimePicker1 broadcasts 13 and changing DateTimePicker3 broadcasts 14. cxks
    // stays empty, because only a confirm stores a time.
    EXPECT_EQ(f.broadcast.codes, QList<qint32>({13, 14}));
    EXPECT_EQ(f.text("cxks"), QString());
}

struct ArmedCase {
    const char* name;
    QTime start;
    bool kept;
};
class TimedStartAtStart : public SwitchesFixture, public ::testing::WithParamInterface<ArmedCase> {};

TEST_P(TimedStartAtStart, APassedTimedStartIsDroppedAtTheNextStart)
{
    // The doubles' clock stands at 15:10.
    f.setText("cxm", QStringLiteral("/usr/bin/true"));
    // When the page opens, the start time is compared with the 15:10 clock. 09:00 has passed, so
    // the arming is dropped; 18:00 is later, so it is kept.
    f.setText("cxks", settings::timeOfDayText(GetParam().start));
    f.setText("cxgs", settings::timeOfDayText(QTime(23, 0)));
    f.setInteger("cxkg", 1);
    open();
    EXPECT_EQ(f.model.settings().timedProgramArmed, GetParam().kept ? 1 : 0);
    EXPECT_EQ(panel("Panel17")->caption(), GetParam().kept ? utf8("设置已确定") : utf8("请确定设置"));
    if (GetParam().kept) {
        EXPECT_EQ(line(), utf8("定时启动程序:/usr/bin/true,修改吗?"));
        EXPECT_EQ(f.find<QTimeEdit>("DateTimePicker1")->time(), GetParam().start);
    } else {
        // A dropped start resets the pickers to 30 and 90 minutes after the 15:10 clock: 15:40 and
        // 16:40.
        EXPECT_EQ(f.find<QTimeEdit>("DateTimePicker1")->time(), QTime(15, 40));
        EXPECT_EQ(f.find<QTimeEdit>("DateTimePicker2")->time(), QTime(16, 40));
    }
    // The next save stores the outcome.
    f.find<QCheckBox>("CheckBox11")->click();
    EXPECT_EQ(f.integer("cxkg"), GetParam().kept ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Starts, TimedStartAtStart,
                         ::testing::Values(ArmedCase{"Passed", QTime(9, 0), false},
                                           ArmedCase{"Later", QTime(18, 0), true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SwitchesFixture, APassedTimedShutdownIsShownForTomorrow)
{
    // gjzt 1 with a 07:30 dsgj, which is earlier than the 15:10 clock. The line says tomorrow
    // while the picker keeps 07:30.
    f.setInteger("gjzt", 1);
    f.setText("dsgj", settings::timeOfDayText(QTime(7, 30)));
    open();
    EXPECT_EQ(line(), utf8("您已设定: 明天") + settings::timeOfDayText(QTime(7, 30)) + utf8("定时关机!,修改吗?"));
    EXPECT_EQ(f.find<QTimeEdit>("DateTimePicker3")->time(), QTime(7, 30));
}

TEST_F(SwitchesFixture, AStoredTimeThatIsNoTimeIsReportedAtStart)
{
    f.setInteger("gjzt", 1);
    // A dsgj text that does not parse as a time is reported in a message box at start.
    f.setText("dsgj", QStringLiteral("half past"));
    open();
    EXPECT_TRUE(f.dialogs.messages.contains(utf8("“half past”不是有效的时间")));
}

} // namespace
} // namespace kewa::options::testing
