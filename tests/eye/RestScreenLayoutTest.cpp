// The rest screen's place, shape, colours and moving controls at each screen width.
#include "RestRig.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace kewa::testing {
namespace {

// One screen size, with where the window should sit, the tops of the four controls that move with
// the size, the mask's bounds and the background colour. Everything else about the window is the
// same at every size.
struct LayoutCase {
    int width;
    int height;
    QPoint window;
    int progressTop, label2Top, playerTop, edit1Top;
    QRect ellipseBounds; // in window coordinates
    QColor colour;
};

// Each case builds its own rig, so the screen size is set fresh before any window exists.
class RestScreenLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RestScreenLayoutTest, PlacesTheWindowAndItsControls)
{
    const LayoutCase& c = GetParam();
    RestRig rig;
    // This must be set before start(), which builds the windows; changing it later would not move
    // this rest screen.
    rig.screen.size = QSize(c.width, c.height);
    rig.start();
    eye::RestScreen& form = rig.rest();
    EXPECT_EQ(form.pos(), c.window);
    // The window keeps one size at every screen size; only its place, the control tops, the mask
    // and the colour vary.
    EXPECT_EQ(form.size(), QSize(651, 501));
    EXPECT_EQ(form.progress()->geometry(), QRect(150, c.progressTop, 330, 6));
    EXPECT_EQ(form.targetArea()->geometry(), QRect(144, c.label2Top, 342, 74));
    EXPECT_EQ(form.playerBar()->geometry(), QRect(246, c.playerTop, 141, 30));
    EXPECT_EQ(form.passwordBox()->geometry(), QRect(256, c.edit1Top, 121, 21));
    // The mask's bounding rectangle is the visible ellipse. It is smaller on a 640 × 480 screen
    // and (5, 34, 635, 446) on every larger one.
    EXPECT_EQ(form.mask().boundingRect(), c.ellipseBounds);
    EXPECT_EQ(form.palette().color(QPalette::Window), c.colour);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    // Qt::Tool includes the Qt::Window bit, so a plain bit test would pass for any window; only an
    // equality check proves the tool flag.
    EXPECT_TRUE((form.windowFlags() & Qt::Tool) == Qt::Tool);

    // The player and the password box stay reachable while the pointer is confined.
    const QRect label2 = form.targetArea()->geometry();
    // The player and password box lie inside Label2, the rectangle the pointer is confined to, so
    // they can still be clicked during confinement.
    EXPECT_TRUE(label2.contains(form.playerBar()->geometry()));
    EXPECT_TRUE(label2.contains(form.passwordBox()->geometry()));
    // On screen, Label2 sits at the window's place plus the (4, 23) frame offset plus its own
    // place. At 800 × 600 that is (76 + 4 + 144, 38 + 23 + 358) = (224, 419).
    EXPECT_EQ(form.targetAreaOnScreen(), QRect(c.window + QPoint(4, 23) + label2.topLeft(), label2.size()));
}

// Cream appears only at 1024 × 768 and 1280 × 1024; every other listed size uses light blue.
const QColor kLightBlue(209, 227, 245);
const QColor kCream(255, 251, 240);

// The first four sizes have fixed places. Other sizes centre the window with integer halving: at
// 1152 × 864 that is ((1152 − 651) / 2, (864 − 501) / 2) = (250, 181), and at 1920 × 1080 it is
// (634, 289).
INSTANTIATE_TEST_SUITE_P(
    Widths, RestScreenLayoutTest,
    ::testing::Values(LayoutCase{640, 480, QPoint(0, 0), 300, 310, 316, 320, QRect(40, 25, 560, 395), kLightBlue},
                      LayoutCase{800, 600, QPoint(76, 38), 352, 358, 376, 380, QRect(5, 34, 635, 446), kLightBlue},
                      LayoutCase{1024, 768, QPoint(180, 120), 352, 360, 381, 386, QRect(5, 34, 635, 446), kCream},
                      LayoutCase{1280, 1024, QPoint(320, 200), 352, 360, 386, 391, QRect(5, 34, 635, 446), kCream},
                      // Other widths: designed places, centred.
                      LayoutCase{1152, 864, QPoint(250, 181), 352, 360, 386, 391, QRect(5, 34, 635, 446), kLightBlue},
                      LayoutCase{1920, 1080, QPoint(634, 289), 352, 360, 386, 391, QRect(5, 34, 635, 446), kLightBlue}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) { return "W" + std::to_string(param.param.width); });

// Uses the store exactly as installed, with no values written, so these are the designed defaults.
TEST(RestScreenTest, DesignedControls)
{
    RestRig rig;
    rig.start();
    eye::RestScreen& form = rig.rest();
    // Its designed place and at least its designed size (it grows with a wider text).
    EXPECT_EQ(form.motto()->pos(), QPoint(68, 144));
    EXPECT_GE(form.motto()->width(), 500);
    EXPECT_GE(form.motto()->height(), 48);
    EXPECT_EQ(form.motto()->text(), QStringLiteral("www.tovana.example Tovana程序！"));
    EXPECT_EQ(form.motto()->font().pixelSize(), 48);
    EXPECT_EQ(form.motto()->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    // Label2's caption is nineteen blanks, so it shows nothing while still carrying the tooltip.
    EXPECT_EQ(form.targetArea()->text(), QString(19, u' '));
    EXPECT_EQ(form.notice()->geometry(), QRect(96, 304, 441, 21));
    EXPECT_EQ(form.notice()->font().pixelSize(), 19);
    // The password box starts hidden and holds a prompt as its text, with leading blanks kept.
    EXPECT_EQ(form.passwordBox()->text(), QStringLiteral("        请输入密码！"));
    EXPECT_EQ(form.passwordBox()->palette().color(QPalette::Base), QColor(255, 251, 240));
    EXPECT_EQ(form.passwordBox()->palette().color(QPalette::Text), QColor(0, 128, 128));
    EXPECT_TRUE(form.passwordBox()->isHidden());
    EXPECT_TRUE(form.playerBar()->isHidden());
    // The installed store's rest length gives a maximum of 180, which is three minutes.
    EXPECT_EQ(form.progress()->maximum(), 180);
    EXPECT_EQ(form.targetArea()->toolTip(), QStringLiteral("按钮外双击或按Esc键可输入密码退出！"));
    // The player bar carries the same tooltip as the target area around it.
    EXPECT_EQ(form.playerBar()->toolTip(), form.targetArea()->toolTip());
    // Every control keeps its design name.
    for (const char* name : {"Image1", "Label1", "Label2", "Label3", "ProgressBar1", "MediaPlayer1", "Edit1", "Timer1"})
        EXPECT_NE(form.findChild<QObject*>(QString::fromLatin1(name)), nullptr) << name;
}

TEST(RestScreenTest, MottoLineHoldsEveryWholeMotto)
{
    // The motto line grows with its text from its designed place, as a label sized by
    // its caption does: a motto wider than the designed 500 pixels is not cut.
    RestRig rig;
    rig.start();
    QLabel* label = rig.rest().motto();
    // Measures with the label's own font: the text's width and one line's height must both fit
    // inside the contents rectangle.
    const auto holdsItsText = [label] {
        const QFontMetrics metrics(label->font());
        return metrics.horizontalAdvance(label->text()) <= label->contentsRect().width()
               && metrics.height() <= label->contentsRect().height();
    };
    EXPECT_TRUE(holdsItsText()) << label->text().toStdString();
    QStringList seen{label->text()};
    // Checks after every tick of a full rest, so each motto is checked at least once while it is
    // shown.
    while (!rig.ended()) {
        rig.rest().onTick();
        EXPECT_TRUE(holdsItsText()) << "tick " << rig.rest().elapsedSeconds() << ": " << label->text().toStdString();
        EXPECT_EQ(label->pos(), QPoint(68, 144));
        EXPECT_GE(label->width(), 500);
        if (!seen.contains(label->text()))
            seen << label->text();
    }
    // Five distinct texts are seen in the whole rest; a missing or extra one changes this count.
    EXPECT_EQ(seen.size(), 5); // the designed caption and the four mottos
}

} // namespace
} // namespace kewa::testing
