// Previews of a real screen hack inside the preview panel, on an X server of this test's
// own: each click adds a window in the panel with the hack drawing in it, and turning the
// screen saver off (or closing the page) ends every preview.
#include "OptionsFixture.h"

#include "kewa/options/ScreenSaverPage.h"
#include "kewa/testing/XvfbServer.h"
#include "kewa/testing/XvfbTools.h"
#include "kewa/widgets/BevelPanel.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <optional>

namespace kewa::options::testing {
namespace {

using kewa::testing::childWindows;
using kewa::testing::grabScreen;
using kewa::testing::programsOnDisplay;
using kewa::testing::saveScreenshot;

// A hack that draws with X alone (no GL), as the virtual server needs.
const QString kHacks = QStringLiteral("/usr/libexec/xscreensaver");
const QString kHack = kHacks + QStringLiteral("/deco");

QString display()
{
    return qEnvironmentVariable("DISPLAY");
}

// How much of the panel shows something other than the panel's own grey.
double shareNotGrey(const kewa::widgets::BevelPanel* panel)
{
    const QImage screen = grabScreen(display());
    const QRect area(panel->mapToGlobal(QPoint(4, 4)), panel->size() - QSize(8, 8));
    int other = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            other += screen.pixelColor(x, y) != QColor(208, 208, 208);
    return double(other) / (area.width() * area.height());
}

class ScreenSaverPreview : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QFileInfo(kHack).isExecutable())
            GTEST_SKIP() << "the screen hacks are not installed (scripts/setup.sh installs them)";
        f.open().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.window.get()));
        f.find<QToolButton>("SpeedButton7")->click();
        page = f.window->screenSaverPage();
        panel = page->previewPanel();
        auto* files = f.find<QListWidget>("FileListBox2");
        files->setCurrentItem(files->findItems(QStringLiteral("deco"), Qt::MatchExactly).value(0));
        ASSERT_EQ(page->highlightedPath(), kHack);
    }

    // The panel's windows apart from the one Qt gives its label beside native siblings.
    QList<unsigned long> previewWindows() const
    {
        QList<unsigned long> windows = childWindows(display(), panel->winId());
        windows.removeAll(f.find<QLabel>("Label24")->internalWinId());
        return windows;
    }
    QList<qint64> hacks() const { return programsOnDisplay(kHack, display()); }

    OptionsFixture f;
    ScreenSaverPage* page = nullptr;
    kewa::widgets::BevelPanel* panel = nullptr;
};

TEST_F(ScreenSaverPreview, EachClickAddsAPreviewInThePanelAndTurningOffEndsThemAll)
{
    auto* preview = f.find<QToolButton>("SpeedButton27");
    preview->click();
    QTRY_COMPARE_WITH_TIMEOUT(hacks().size(), 1, 10000);
    EXPECT_EQ(previewWindows().size(), 1);
    // The hack draws inside the panel: its grey gives way to the hack's picture.
    QTRY_VERIFY_WITH_TIMEOUT(shareNotGrey(panel) > 0.5, 10000);
    EXPECT_FALSE(saveScreenshot(display(), QStringLiteral("options-screensaver-preview")).isEmpty());

    preview->click(); // the first preview goes on underneath
    QTRY_COMPARE_WITH_TIMEOUT(hacks().size(), 2, 10000);
    EXPECT_EQ(previewWindows().size(), 2);
    EXPECT_EQ(page->runningPreviews().size(), 2);

    f.find<QToolButton>("SpeedButton29")->click();
    QTRY_VERIFY_WITH_TIMEOUT(hacks().isEmpty() && page->runningPreviews().isEmpty(), 10000);
    EXPECT_TRUE(previewWindows().isEmpty());
    EXPECT_EQ(f.integer("bj") & 4, 0);
}

TEST_F(ScreenSaverPreview, ClosingTheWindowEndsItsPreviews)
{
    f.find<QToolButton>("SpeedButton27")->click();
    QTRY_COMPARE_WITH_TIMEOUT(hacks().size(), 1, 10000);
    f.window.reset();
    EXPECT_TRUE(hacks().isEmpty());
}

TEST_F(ScreenSaverPreview, PreviewWithNothingHighlightedShowsNothing)
{
    f.find<QListWidget>("FileListBox2")->setCurrentItem(nullptr);
    f.find<QListWidget>("FileListBox2")->clearSelection();
    f.find<QToolButton>("SpeedButton27")->click();
    EXPECT_TRUE(page->runningPreviews().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(previewWindows().isEmpty(), 5000);
}

} // namespace
} // namespace kewa::options::testing

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // The server comes first, so the application connects to it; listing needs none.
    std::optional<kewa::testing::XvfbServer> server;
    if (GTEST_FLAG_GET(list_tests)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        server.emplace(QSize(1024, 768));
        server->exportToThisProcess();
    }
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
