/*
 * Checks the settings window's frame, its page buttons and the skin parts it is built from, each
 * test with a fresh OptionsFixture that opens the window. visibleMarkers and caption read the
 * labels that the page buttons change, so a page test clicks a button and then compares the
 * caption, the single visible marker among Label81 to Label88 and the active page. The size and
 * close buttons are driven by invoking their clicked signal. The close test then reads the store
 * to show that a change made only in memory was not written.
 */
#include "OptionsFixture.h"

#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace kewa::options::testing {
namespace {

QStringList visibleMarkers(OptionsFixture& f)
{
    QStringList names;
    // A null result from find is skipped, so a number with no such label does not break the list.
    for (int n = 81; n <= 88; ++n) {
        // isHidden, not isVisible, because most tests never show the window, and isVisible would
        // then be false for every marker.
        if (auto* marker = f.find<QLabel>(QStringLiteral("Label%1").arg(n).toLatin1()); marker && !marker->isHidden())
            names << marker->objectName();
    }
    return names;
}

QString caption(OptionsFixture& f)
{
    return f.find<QLabel>("lbCaption")->text();
}

TEST(Window, OpensFramelessAtItsPlaceWithNoMarkerAndTheStartCaption)
{
    OptionsFixture f;
    SettingsWindow& w = f.open();
    EXPECT_EQ(w.size(), QSize(491, 346));
    // The window opens at a fixed place and size.
    EXPECT_EQ(w.pos(), QPoint(198, 128));
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(caption(f), QStringLiteral("请选择栏目设置属性"));
    EXPECT_TRUE(visibleMarkers(f).isEmpty());
    // TabSheet1 is the active page even though no marker is shown.
    EXPECT_EQ(w.activePage()->objectName(), QStringLiteral("TabSheet1"));
}

struct ButtonCase {
    const char* button;
    const char* marker;
    const char* title;
    const char* page;
};

class PageButton : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(PageButton, ShowsItsTitleItsMarkerAloneAndItsPage)
{
    OptionsFixture f;
    f.open();
    // Starting from TabSheet2 makes each click a real change, except in SpeedButton2's own case,
    // which clicks its page a second time.
    f.find<QToolButton>("SpeedButton2")->click(); // start from another page
    f.find<QToolButton>(GetParam().button)->click();
    EXPECT_EQ(caption(f), QString::fromUtf8(GetParam().title));
    EXPECT_EQ(visibleMarkers(f), QStringList{QString::fromLatin1(GetParam().marker)});
    EXPECT_EQ(f.window->activePage()->objectName(), QString::fromLatin1(GetParam().page));
    // Clicking it again changes nothing.
    f.find<QToolButton>(GetParam().button)->click();
    // A second click leaves the same single marker instead of hiding it.
    EXPECT_EQ(visibleMarkers(f), QStringList{QString::fromLatin1(GetParam().marker)});
    EXPECT_TRUE(f.dialogs.messages.isEmpty());
}

// SpeedButton5 and Label85 have no case.
INSTANTIATE_TEST_SUITE_P(
    Buttons, PageButton,
    ::testing::Values(ButtonCase{"SpeedButton1", "Label81", "设置休息间隔,时间及提示", "TabSheet1"},
                      ButtonCase{"SpeedButton2", "Label82", "修改设置密码", "TabSheet2"},
                      ButtonCase{"SpeedButton3", "Label83", "设置背景画面", "TabSheet3"},
                      ButtonCase{"SpeedButton4", "Label84", "设置背景音乐", "TabSheet4"},
                      ButtonCase{"SpeedButton6", "Label86", "查阅使用信息,联网矫正时间", "TabSheet6"},
                      ButtonCase{"SpeedButton7", "Label87", "浏览并设置屏幕保护为休息画面", "TabSheet7"},
                      ButtonCase{"SpeedButton8", "Label88", "设置每日格言或定时打开关闭程序", "TabSheet8"}),
    [](const auto& row) { return std::string(row.param.button); });

TEST(Window, ButtonCaptionsAndHints)
{
    OptionsFixture f;
    f.open();
    auto* button = f.find<QToolButton>("SpeedButton7");
    EXPECT_EQ(button->text(), QStringLiteral("屏保"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("设置屏幕保护"));
    EXPECT_EQ(button->geometry(), QRect(244, 3, 30, 20));
}

TEST(Window, TheSizeButtonDoesNothing)
{
    OptionsFixture f;
    SettingsWindow& w = f.open();
    QWidget* sizeButton = f.find<QWidget>("imgSizeButton");
    ASSERT_NE(sizeButton, nullptr);
    EXPECT_EQ(sizeButton->size(), QSize(18, 18));
    // invokeMethod emits clicked by name, since the part is found only as a QWidget.
    QMetaObject::invokeMethod(sizeButton, "clicked");
    EXPECT_EQ(w.size(), QSize(491, 346));
    EXPECT_FALSE(w.isMinimized());
}

TEST(Window, ClosingSavesNothing)
{
    OptionsFixture f;
    SettingsWindow& w = f.open();
    w.show();
    // This change is in the model's memory only; if closing saved it, xxsj would read 8 instead of
    // the stored 3.
    f.model.settings().restLength = 8; // a change in memory that no handler saved
    QMetaObject::invokeMethod(f.find<QWidget>("imgCloseButton"), "clicked");
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(f.broadcast.codes.isEmpty());
    EXPECT_EQ(f.integer("xxsj"), 3);
    EXPECT_FALSE(f.flag("xgsz"));
}

TEST(Window, SkinPartsHaveTheirSizes)
{
    OptionsFixture f;
    f.open();
    // Each rect is relative to the part's parent, which is why several parts start at 0,0.
    const std::pair<const char*, QRect> parts[] = {
        {"imgLeftUp", {0, 0, 40, 50}},      {"imgSysIcon", {12, 6, 20, 20}},   {"imgRightUp", {0, 0, 60, 50}},
        {"imgRightUp1", {60, 0, 35, 50}},   {"imgMinButton", {37, 4, 18, 18}}, {"imgCloseButton", {74, 4, 18, 18}},
        {"imgLeftDown", {0, 0, 10, 9}},     {"imgRightDown", {481, 0, 10, 9}}, {"lbCaption", {8, 11, 297, 12}},
        {"imgCaption", {0, 0, 316, 24}},    {"CoolBarMenu", {0, 24, 316, 26}}, {"palLeft", {0, 50, 10, 287}},
        {"palRight", {476, 50, 15, 287}},   {"palDown", {0, 337, 491, 9}},
    };
    for (const auto& [name, geometry] : parts) {
        QWidget* part = f.find<QWidget>(name);
        ASSERT_NE(part, nullptr) << name;
        EXPECT_EQ(part->geometry(), geometry) << name;
    }
}

} // namespace
} // namespace kewa::options::testing
