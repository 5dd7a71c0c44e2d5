// The `options` program itself on an X server of its own (the pointer is not shared with
// other tests): where it opens, dragging by the caption strip, each page as the user
// sees it (kept as screenshots in $KEWA_ARTIFACTS/options), and closing without saving.
#include "ProgramFixture.h"
#include "kewa/testing/TempStore.h"

namespace {

using kewa::testing::waitUntil;

class ProgramOnOwnDisplay : public kewa::testing::OptionsOnOwnDisplay {
protected:
    void SetUp() override
    {
        OptionsOnOwnDisplay::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            startOptions(m_store.path());
    }

    kewa::testing::TempStore m_store;
};

constexpr int kBarLeft = 80;  // the button bar, inside the window
constexpr int kBarTop = 24;

TEST_F(ProgramOnOwnDisplay, OpensShowsEachPageDragsByTheCaptionAndClosesWithoutSaving)
{
    const QRect start = geometry();
    EXPECT_EQ(start, QRect(198, 128, 491, 346));

    QImage shot = grab(start);
    ASSERT_FALSE(shot.isNull());
    keep(shot, QStringLiteral("start"));
    const QColor caption = shot.pixelColor(kBarLeft + 150, 3);
    EXPECT_GT(caption.blue(), caption.red()) << "the caption strip is blue";

    const std::pair<int, const char*> pages[] = {{0, "TabSheet1"},   {40, "TabSheet2"},  {81, "TabSheet3"},
                                                 {122, "TabSheet4"}, {204, "TabSheet6"}, {244, "TabSheet7"},
                                                 {285, "TabSheet8"}};
    for (const auto& [left, page] : pages) {
        clickAt(start.topLeft() + QPoint(kBarLeft + left + 15, kBarTop + 3 + 10));
        moveTo(start.topLeft() + QPoint(250, 200)); // no hover frame over the marker
        // The page's marker shows through its flat button once the page is in front.
        const QPoint marker(kBarLeft + left + 1, kBarTop + 3 + 1);
        ASSERT_TRUE(waitUntil([&] {
            shot = grab(start);
            return shot.pixelColor(marker) == QColor(Qt::white);
        })) << page;
        keep(shot, QString::fromLatin1(page));
    }

    // Moving over the caption strip without a button held moves nothing.
    moveTo(start.topLeft() + QPoint(kBarLeft + 150, 6));
    moveTo(start.topLeft() + QPoint(kBarLeft + 190, 12));
    EXPECT_EQ(geometry(), start);

    // Pressing on it and dragging moves the window with the pointer.
    moveTo(start.topLeft() + QPoint(kBarLeft + 150, 6));
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    xdotool({QStringLiteral("mousemove_relative"), QStringLiteral("20"), QStringLiteral("15")});
    xdotool({QStringLiteral("mousemove_relative"), QStringLiteral("20"), QStringLiteral("15")});
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    const QRect moved = start.translated(40, 30);
    EXPECT_TRUE(waitUntil([&] { return geometry() == moved; }, 5000)) << "window at " << geometry().x() << ","
                                                                      << geometry().y();

    // The close button ends the program; nothing was saved in this run.
    clickAt(geometry().topLeft() + QPoint(491 - 95 + 74 + 9, 4 + 9));
    ASSERT_TRUE(m_options.waitForFinished(5000));
    EXPECT_EQ(m_options.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_options.exitCode(), 0);
    EXPECT_FALSE(m_store.flag(QStringLiteral("xgsz")));
}

} // namespace
