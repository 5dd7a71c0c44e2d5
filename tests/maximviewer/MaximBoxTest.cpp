// The maxim box, built from a real maxim file in a temporary folder, without a display.
#include "kewa/maximviewer/MaximBox.h"
#include "kewa/settings/IniFile.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>

using kewa::maximviewer::MaximBox;
namespace maxims = kewa::settings::maxims;

namespace {

// Each test gets its own temporary folder with a kewa.ini in it; looks() reads the file anew on
// each call, so a test writes the file before building a box from it.
class MaximBoxTest : public ::testing::Test {
protected:
    QString maximFile() const { return m_folder.filePath(QStringLiteral("kewa.ini")); }

    // Opening WriteOnly truncates, so each call replaces the whole file; a failed open returns
    // only from this helper.
    void writeMaximFile(const QByteArray& content)
    {
        QFile file(maximFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    maxims::BoxLooks looks() const { return maxims::readLooks(kewa::settings::IniFile(maximFile())); }

    QTemporaryDir m_folder;
};

// Colours given by the file, 0x00BBGGRR: distinct, so each band can be told apart.
const QByteArray kChosenLooks = "[a]\na0=别的格言\n"
                                "[d]\n"
                                "fontn=WenQuanYi Micro Hei\n"
                                "fonts=20\n"
                                "fontc=255\n"      // red
                                "color1=65535\n"   // yellow: outer frame, and under the text
                                "color2=16711680\n" // blue: inner frame
                                "color3=65280\n"   // green: gap
                                "dd=知足者常乐\n";

// Checks every pixel of area, edges included, and stops at the first exact match; area must lie
// inside image, and an empty area gives false.
bool containsColour(const QImage& image, const QRect& area, const QColor& colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) == colour)
                return true;
        }
    }
    return false;
}

TEST_F(MaximBoxTest, ShowsTheTextInTheFileFontAndColours)
{
    writeMaximFile(kChosenLooks);
    const kewa::settings::IniFile file(maximFile());
    // The text is the value of key dd in group [d].
    MaximBox box(file.readString(QStringLiteral("d"), QStringLiteral("dd")), looks());
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));

    QLabel* text = box.findChild<QLabel*>(QStringLiteral("maximText"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), QStringLiteral("知足者常乐"));
    EXPECT_EQ(QFontInfo(text->font()).family(), QStringLiteral("WenQuanYi Micro Hei"));
    EXPECT_EQ(text->font().pointSize(), 20);
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // Outside in: outer frame, gap, inner frame, then the text on the outer frame's colour.
    const QImage shot = box.grab().toImage();
    // Column kOuterFrame + 1 falls in the green gap and column kOuterFrame + kGap + 1 in the blue
    // inner frame, both read at half height, away from the corners.
    const int gap = MaximBox::kOuterFrame + 1;
    const int inner = MaximBox::kOuterFrame + MaximBox::kGap + 1;
    // Yellow at (1,1) and two pixels in from the bottom-right corner: the outer frame runs round
    // the whole box.
    EXPECT_EQ(shot.pixelColor(1, 1), QColor(255, 255, 0));
    EXPECT_EQ(shot.pixelColor(gap, shot.height() / 2), QColor(0, 255, 0));
    EXPECT_EQ(shot.pixelColor(inner, shot.height() / 2), QColor(0, 0, 255));
    EXPECT_EQ(shot.pixelColor(shot.width() - 2, shot.height() - 2), QColor(255, 255, 0));
    // The glyphs are drawn in the font colour.
    const QRect textArea = text->geometry();
    // 255 in 0x00BBGGRR is pure red, so at least one glyph pixel must be exactly that colour.
    EXPECT_TRUE(containsColour(shot, textArea, QColor(255, 0, 0)));
    // The label is at least as wide as the whole text, so none of it is cut off at the sides.
    EXPECT_TRUE(textArea.width() >= QFontMetrics(text->font()).horizontalAdvance(text->text()));
}

TEST_F(MaximBoxTest, WithoutLooksInTheFileTheBoxHasItsDefaultLooks)
{
    // An empty file, and one whose size, font colour and first frame colour are not numbers or are
    // empty: each must give the defaults below.
    for (const QByteArray& content : {QByteArray(), QByteArray("[d]\nfonts=abc\nfontc=\ncolor1=x\n")}) {
        writeMaximFile(content);
        MaximBox box(QStringLiteral("少壮不努力"), looks());
        QLabel* text = box.findChild<QLabel*>(QStringLiteral("maximText"));
        ASSERT_TRUE(text);
        EXPECT_EQ(text->font().pointSize(), 14);
        EXPECT_EQ(text->palette().color(QPalette::WindowText), QColor(0, 128, 128));
        EXPECT_EQ(box.outerFrameColour(), QColor(209, 227, 245));
        EXPECT_EQ(box.innerFrameColour(), QColor(136, 215, 221));
        EXPECT_EQ(box.gapColour(), QColor(128, 128, 192));
        // The design's font is seldom installed: a font with Chinese glyphs stands in.
        EXPECT_TRUE(QFontMetrics(text->font()).inFontUcs4(U'努'));
    }
}

TEST_F(MaximBoxTest, ClickOfAnyButtonClosesTheBox)
{
    // A fresh box for each button, so each press is its first; closed must come exactly once and
    // the box be hidden.
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        MaximBox box(QStringLiteral("知足者常乐"), looks());
        QSignalSpy closed(&box, &MaximBox::closed);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        QTest::mouseClick(box.findChild<QLabel*>(QStringLiteral("maximText")), button);
        EXPECT_EQ(closed.count(), 1);
        EXPECT_FALSE(box.isVisible());
    }
}

TEST_F(MaximBoxTest, ClosesItselfWhenItsTimeIsUp)
{
    using namespace std::chrono_literals;
    // The third argument is the time to show, 300 ms here; closed is awaited for up to 5 s.
    MaximBox box(QStringLiteral("知足者常乐"), looks(), 300ms);
    QSignalSpy closed(&box, &MaximBox::closed);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_TRUE(box.isVisible());
    EXPECT_TRUE(closed.wait(5000));
    EXPECT_FALSE(box.isVisible());
}

TEST_F(MaximBoxTest, LongTextIsCutAndTheBoxStaysOnScreen)
{
    // A 500-point font makes 5000 characters far too wide for any screen, so the text has to be
    // cut.
    writeMaximFile("[d]\nfonts=500\n");
    // A character of the basic plane, and one of two UTF-16 units that must not be halved.
    for (const QString& character : {QStringLiteral("字"), QStringLiteral("𠮷")}) {
        MaximBox box(character.repeated(5000), looks());
        // The box is placed before its frame is checked against the screen's available area.
        box.placeOnScreen();
        const QString shown = box.findChild<QLabel*>(QStringLiteral("maximText"))->text();
        // shown.size() counts UTF-16 units: one fewer than kMaxCharacters is allowed when the
        // limit would fall between the two units of 𠮷, and the last unit is the ellipsis U+2026.
        EXPECT_GE(shown.size(), MaximBox::kMaxCharacters - 1);
        EXPECT_LE(shown.size(), MaximBox::kMaxCharacters);
        EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
        EXPECT_TRUE(QStringView(shown).isValidUtf16());
        const QRect screen = box.screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(box.frameGeometry())) << box.width() << "x" << box.height();
    }
}

} // namespace
