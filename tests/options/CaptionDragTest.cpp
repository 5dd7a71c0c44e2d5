// Dragging the settings window by its caption strip, event by event: the window follows
// the pointer only while the left button that pressed on the strip is held.
#include "OptionsFixture.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <vector>

namespace kewa::options::testing {
namespace {

struct Step {
    QEvent::Type type;
    QPoint pointer; // from where the press lands on the strip
    Qt::MouseButton button;
    Qt::MouseButtons held;
};

struct DragCase {
    const char* name;
    std::vector<Step> steps;
    QPoint moved; // where the window ends, from its start
};

constexpr auto kPress = QEvent::MouseButtonPress;
constexpr auto kMove = QEvent::MouseMove;
constexpr auto kRelease = QEvent::MouseButtonRelease;
constexpr auto kLeft = Qt::LeftButton;
constexpr auto kRight = Qt::RightButton;
constexpr auto kNone = Qt::NoButton;

class CaptionStripDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(CaptionStripDrag, MovesTheWindowOnlyWhileTheLeftButtonIsHeld)
{
    OptionsFixture f;
    SettingsWindow& window = f.open();
    window.show();
    QWidget* strip = f.find<QWidget>("imgCaption");
    ASSERT_NE(strip, nullptr);
    const QPoint start = window.pos();
    const QPoint local(150, 6);
    const QPoint origin = strip->mapToGlobal(local);

    for (const Step& step : GetParam().steps) {
        const QPoint global = origin + step.pointer;
        QMouseEvent event(step.type, strip->mapFromGlobal(global), global, step.button, step.held, Qt::NoModifier);
        QCoreApplication::sendEvent(strip, &event);
    }
    EXPECT_EQ(window.pos(), start + GetParam().moved);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << "the mouse is still grabbed";
}

INSTANTIATE_TEST_SUITE_P(
    Drags, CaptionStripDrag,
    ::testing::Values(
        DragCase{"PressMoveReleaseMoveAgain",
                 {{kPress, {0, 0}, kLeft, kLeft},
                  {kMove, {20, 15}, kNone, kLeft},
                  {kMove, {40, 30}, kNone, kLeft},
                  {kRelease, {40, 30}, kLeft, kNone},
                  {kMove, {140, 130}, kNone, kNone}},
                 {40, 30}},
        DragCase{"MovesWithoutAButton", {{kMove, {20, 15}, kNone, kNone}, {kMove, {40, 30}, kNone, kNone}}, {0, 0}},
        DragCase{"RightButton",
                 {{kPress, {0, 0}, kRight, kRight},
                  {kMove, {20, 15}, kNone, kRight},
                  {kRelease, {20, 15}, kRight, kNone}},
                 {0, 0}},
        // The release went to another window: the first move without the button ends the drag.
        DragCase{"ReleaseLost",
                 {{kPress, {0, 0}, kLeft, kLeft}, {kMove, {20, 15}, kNone, kLeft}, {kMove, {90, 80}, kNone, kNone}},
                 {20, 15}},
        DragCase{"SecondDrag",
                 {{kPress, {0, 0}, kLeft, kLeft},
                  {kMove, {-10, 5}, kNone, kLeft},
                  {kRelease, {-10, 5}, kLeft, kNone},
                  {kPress, {-10, 5}, kLeft, kLeft},
                  {kMove, {30, 25}, kNone, kLeft},
                  {kRelease, {30, 25}, kLeft, kNone}},
                 {30, 25}}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace kewa::options::testing
