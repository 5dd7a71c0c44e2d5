// The background pictures page, run as a user runs it: through its controls, with the
// file chooser answered by the recording dialogs.
#include "MediaFixtures.h"
#include "MediaPageFixture.h"

#include "kewa/options/PicturePreview.h"
#include "kewa/options/PicturesPage.h"
#include "kewa/widgets/SpinEdit.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>

namespace kewa::options::testing {
namespace {

// The installation ticks "背景图片".
struct PicturesPageFixture : MediaPageFixture, ::testing::Test {
    // Opens the window on kPicturesPage through MediaPageFixture; preview() reads the model's
    // previewPicture, the path the page last previewed, which can differ from the image the
    // preview widget shows.
    PicturesPageFixture() : MediaPageFixture(kPicturesPage) {}

    PicturesPage* page() { return f.window->picturesPage(); }
    QString preview() { return f.model.settings().previewPicture; }
    QLineEdit* pathBox() { return f.find<QLineEdit>("Edit9"); }
};

// ---- showing the page --------------------------------------------------------------

TEST_F(PicturesPageFixture, ShowingThePagePreviewsPictureOneAndSetsTheHints)
{
    openOnPage();

    // Showing the page alone previews picture one and saves nothing, as the empty broadcast list
    // at the end checks.
    EXPECT_EQ(preview(), one);
    EXPECT_TRUE(page()->preview()->hasPicture());
    EXPECT_EQ(f.beeper.beeps, 0);
    EXPECT_TRUE(f.dialogs.messages.isEmpty());
    EXPECT_EQ(message(), QStringLiteral("休息时背景图片将随机显示!")); // the last box loading set
    EXPECT_EQ(f.find<QToolButton>("SpeedButton12")->toolTip(),
              QStringLiteral("选择您希望显示的背景图片,\n选中后将在左下方预览显示!"));
    EXPECT_EQ(f.find<QToolButton>("SpeedButton13")->toolTip(), QStringLiteral("图片将被替换!"));
    EXPECT_EQ(box("CheckBox3")->toolTip(), QStringLiteral("预览图片将在每天首次休息时显示"));
    EXPECT_EQ(f.find<QLineEdit>("SpinEdit2")->toolTip(),
              QStringLiteral("选择或填入准备换掉的图片,\n选中后将在左下方预览显示!"));
    EXPECT_TRUE(f.broadcast.codes.isEmpty());
}

TEST_F(PicturesPageFixture, AMissingPictureOneShowsTheStandByPictureWithABeep)
{
    setFile(1, files.path("gone.jpg"));
    openOnPage();

    // On showing, a missing picture one makes the stand-by picture the preview path itself, unlike
    // typing a missing number, where the stored path stays.
    EXPECT_EQ(preview(), f.install.file("2.jpg"));
    EXPECT_TRUE(page()->preview()->hasPicture());
    // One beep for the one picture that could not be shown.
    EXPECT_EQ(f.beeper.beeps, 1);
    EXPECT_EQ(message(), QStringLiteral("请注意, 这幅背景图片不能显示,请替换!"));
    EXPECT_TRUE(f.dialogs.messages.isEmpty());
}

// ---- the picture number ------------------------------------------------------------

struct NumberCase {
    const char* name;
    const char* number;
    int slot;
    const char* message;
    int beeps;
};

class PictureNumber : public PicturesPageFixture, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(PictureNumber, PreviewsThatPictureAndSaysWhichItIs)
{
    const NumberCase c = GetParam();
    openOnPage();
    // Rows: 0 is the first rest's picture, 3 one that loads, and 4 one that cannot be shown and
    // beeps once.
    typeNumber(c.number);

    // A missing picture stays the preview picture; the stand-by one is only shown.
    EXPECT_EQ(preview(), storedFile(c.slot));
    EXPECT_TRUE(page()->preview()->hasPicture());
    EXPECT_EQ(message(), QString::fromUtf8(c.message));
    EXPECT_EQ(f.beeper.beeps, c.beeps);
    EXPECT_TRUE(f.dialogs.messages.isEmpty());
    EXPECT_TRUE(f.broadcast.codes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Numbers, PictureNumber,
                         ::testing::Values(NumberCase{"FirstRestPicture", "0", 0, "开机后首次休息时显示的背景图片", 0},
                                           NumberCase{"Three", "3", 3, "您准备替换的第3幅背景图片", 0},
                                           NumberCase{"Missing", "4", 4, "原选背景图片无法显示,请重新替换", 1}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(PicturesPageFixture, ANumberBoxWithoutANumberChangesNothing)
{
    openOnPage();
    typeNumber("-");
    // The number box's own English error is the only message, and neither the preview path nor the
    // page's message changes.
    EXPECT_EQ(f.dialogs.messages, QStringList{QStringLiteral("'-' is not a valid integer value")});
    EXPECT_EQ(preview(), one);
    EXPECT_EQ(message(), QStringLiteral("休息时背景图片将随机显示!"));
}

TEST_F(PicturesPageFixture, AFileThatIsNoPictureIsReportedYetBecomesThePreviewPicture)
{
    const QString notes = files.withText("notes.jpg", "no picture in here\n");
    setFile(5, notes);
    openOnPage();
    typeNumber("5");

    // The decoder's error reaches the user once, yet the path still becomes the preview picture.
    ASSERT_EQ(f.dialogs.messages.size(), 1);
    EXPECT_TRUE(f.dialogs.messages.first().contains(QStringLiteral("Not a JPEG file")))
        << f.dialogs.messages.first().toStdString();
    EXPECT_EQ(message(), QStringLiteral("休息时背景图片将随机显示!")); // the handler ended at the preview
    EXPECT_EQ(preview(), notes);
}

// ---- choosing a file ---------------------------------------------------------------

TEST_F(PicturesPageFixture, ChoosingAFileShowsItsPathAndPreviewsIt)
{
    const QString chosen = files.picture("chosen.jpg", 7);
    openOnPage();
    choose(chosen);

    // The chooser is asked once, starting in the home folder, with a filter that takes each listed
    // extension, upper-case JPG included.
    ASSERT_EQ(f.dialogs.fileRequests.size(), 1);
    const auto& request = f.dialogs.fileRequests.first();
    EXPECT_EQ(request.title, QStringLiteral("请选择您希望在 Tovana 背景中随机显示的图片文件"));
    EXPECT_EQ(request.folder, QDir::homePath());
    for (const char* pattern : {"*.jpg", "*.jpeg", "*.bmp", "*.ico", "*.png", "*.JPG"})
        EXPECT_TRUE(request.filter.contains(QLatin1String(pattern))) << pattern;
    EXPECT_EQ(pathBox()->text(), chosen);
    // Picking only previews; nothing is saved until a replace.
    EXPECT_EQ(preview(), chosen);
    EXPECT_TRUE(f.dialogs.messages.isEmpty());
    EXPECT_TRUE(f.broadcast.codes.isEmpty());
}

// The box's start text is no file: a cancel with nothing picked or typed keeps the
// preview as it was, so a following replace stores the picture the user sees.
class CancelWithoutAPath : public PicturesPageFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(CancelWithoutAPath, ChangesNothingAndTheNextReplaceStoresTheShownPicture)
{
    openOnPage();
    // The Empty row clears the path box first and the StartText row keeps its start text; a cancel
    // must treat both alike.
    if (QByteArray(GetParam()) == "Empty")
        type(pathBox(), QString());
    const QString boxText = pathBox()->text();
    const QImage shown = page()->preview()->shownImage();
    // std::nullopt answers the chooser as a cancel.
    choose(std::nullopt);

    EXPECT_TRUE(f.dialogs.messages.isEmpty());
    EXPECT_EQ(preview(), one);
    EXPECT_EQ(page()->preview()->shownImage(), shown);
    EXPECT_EQ(pathBox()->text(), boxText);

    replace();
    // Slot 1 keeps picture one, the picture the user saw, and not the path box's text.
    EXPECT_EQ(storedFile(1), one);
}

INSTANTIATE_TEST_SUITE_P(PathBox, CancelWithoutAPath, ::testing::Values("StartText", "Empty"),
                         [](const auto& row) { return std::string(row.param); });

TEST_F(PicturesPageFixture, CancellingAfterAPickShowsThePickedFileAgain)
{
    const QString chosen = files.picture("chosen.jpg", 7);
    openOnPage();
    choose(chosen);
    // Switching the number previews that slot's picture while the path box keeps the picked path.
    typeNumber("3");
    ASSERT_EQ(preview(), three);

    choose(std::nullopt);
    // After this cancel the preview goes back to the path box's text, so the picked file is
    // previewed again.
    EXPECT_EQ(preview(), chosen);
    EXPECT_TRUE(f.dialogs.messages.isEmpty());
}

TEST_F(PicturesPageFixture, ATypedPathThatCannotBeShownIsReportedAndStoredByTheNextReplace)
{
    const QString typed = files.path("nowhere.jpg");
    openOnPage();
    type(pathBox(), typed);
    choose(std::nullopt);

    // A cancel with a typed path previews that path, and the one message names it because it
    // cannot be shown.
    ASSERT_EQ(f.dialogs.messages.size(), 1);
    EXPECT_TRUE(f.dialogs.messages.first().contains(typed)) << f.dialogs.messages.first().toStdString();
    EXPECT_EQ(preview(), typed);
    // The unshowable typed path is still what the replace stores in slot 1.
    replace();
    EXPECT_EQ(storedFile(1), typed);
}

// ---- replacing -----------------------------------------------------------------------

class PictureReplacing : public PicturesPageFixture, public ::testing::WithParamInterface<int> {};

TEST_P(PictureReplacing, SavesTwiceTheFirstTimeWithTheOldPath)
{
    const int slot = GetParam();
    const QString chosen = files.picture("chosen.jpg", 7);
    openOnPage();
    typeNumber(QByteArray::number(slot).constData());
    choose(chosen);
    const QString old = storedFile(slot);
    f.broadcast.codes.clear();
    // Watching this slot's text records its stored value at each broadcast, which tells the two
    // saves apart.
    f.broadcast.watchedText = QStringLiteral("tpwj[%1]").arg(slot);

    replace();

    // Two broadcasts, both with code 5: the first while the slot still holds the old path, the
    // second after the chosen path is stored; xgsz is then set.
    EXPECT_EQ(f.broadcast.codes, (QList<qint32>{5, 5}));
    EXPECT_EQ(f.broadcast.texts, (QStringList{old, chosen}));
    EXPECT_EQ(storedFile(slot), chosen);
    EXPECT_EQ(message(), QStringLiteral("您已将第%1幅背景图片成功替换").arg(slot));
    EXPECT_TRUE(f.flag("xgsz"));
}

// Number 0 is the first rest's picture, replaced like any other.
INSTANTIATE_TEST_SUITE_P(Numbers, PictureReplacing, ::testing::Values(0, 2),
                         [](const auto& row) { return "Number" + std::to_string(row.param); });

// ---- the picture box beside a screen saver (the three boxes: MediaPageBoxesTest) ----

struct ScreenSaverCase {
    const char* name;
    qint32 storedContent;
    bool musicOn;
    qint32 saved;
};

class PictureBoxBesideTheScreenSaver : public PicturesPageFixture,
                                       public ::testing::WithParamInterface<ScreenSaverCase> {};

TEST_P(PictureBoxBesideTheScreenSaver, AddsThePicturePartToTheScreenSaver)
{
    const ScreenSaverCase c = GetParam();
    // The picture box starts off with the stored integer at 4 or 5; CheckBox2 stays disabled while
    // the picture box is off.
    f.setInteger("bj", c.storedContent);
    f.setFlag("tpbj", false);
    f.setFlag("yybj", c.musicOn);
    openOnPage();
    ASSERT_FALSE(box("CheckBox2")->isEnabled());

    box("CheckBox1")->click();
    // Ticking the picture box adds two to the stored integer in both rows, 4 to 6 and 5 to 7, and
    // enables CheckBox2.
    EXPECT_EQ(f.integer("bj"), c.saved);
    EXPECT_TRUE(f.flag("tpbj"));
    EXPECT_TRUE(box("CheckBox2")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Contents, PictureBoxBesideTheScreenSaver,
                         ::testing::Values(ScreenSaverCase{"ScreenSaver", 4, false, 6},
                                           ScreenSaverCase{"ScreenSaverAndMusic", 5, true, 7}),
                         [](const auto& row) { return std::string(row.param.name); });

// ---- the preview -------------------------------------------------------------------

// Red on the left half, blue on the right: where the halves meet shows the stretching.
QString halvesPicture(const MediaPageFiles& files)
{
    // RGB32 holds each pixel as one QRgb, so the first 800 values of a row are its left half.
    QImage image(1600, 1200, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < image.height(); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(y)), 800, qRgb(255, 0, 0));
    const QString path = files.path("halves.jpg");
    // JPEG shifts the colours a little, which is why reddish and bluish test ranges and not exact
    // values.
    media::testing::writeJpeg(path, image);
    return path;
}

bool reddish(QColor c) { return c.red() > 200 && c.blue() < 60; }
bool bluish(QColor c) { return c.blue() > 200 && c.red() < 60; }

TEST_F(PicturesPageFixture, ThePreviewStretchesTheWholePictureAndWidensWithTheSplitter)
{
    setFile(1, halvesPicture(files));
    openOnPage();
    PicturePreview* preview = page()->preview();
    // 224×143 does not have the 4:3 ratio of 1600×1200, so a shown image of the full widget size
    // means the whole picture is stretched, not cropped or letterboxed; the halves meet near x
    // 112, and the samples keep clear of that seam.
    ASSERT_EQ(preview->size(), QSize(224, 143));
    QImage shown = preview->shownImage();
    ASSERT_EQ(shown.size(), QSize(224, 143));
    EXPECT_TRUE(reddish(shown.pixelColor(2, 2)));
    EXPECT_TRUE(reddish(shown.pixelColor(105, 140)));
    EXPECT_TRUE(bluish(shown.pixelColor(119, 2)));
    EXPECT_TRUE(bluish(shown.pixelColor(221, 140)));

    auto* splitter = f.find<QSplitter>("Splitter1");
    // The preview's side gets 350 pixels and the other side the rest after the handle; only the
    // preview's width follows, and its height stays 143.
    splitter->setSizes({350, splitter->width() - 350 - splitter->handleWidth()});
    const int width = preview->width();
    ASSERT_GT(width, 300);
    shown = preview->shownImage();
    ASSERT_EQ(shown.size(), QSize(width, 143));
    // Samples eight pixels either side of the new middle show that the seam moved with the width.
    EXPECT_TRUE(reddish(shown.pixelColor(width / 2 - 8, 70)));
    EXPECT_TRUE(bluish(shown.pixelColor(width / 2 + 8, 70)));
    EXPECT_TRUE(bluish(shown.pixelColor(width - 3, 70)));
}

TEST_F(PicturesPageFixture, ThePageAsTheUserSeesIt)
{
    openOnPage();
    EXPECT_EQ(f.find<QLabel>("Label20")->geometry().topLeft(), QPoint(64, 72));
    EXPECT_EQ(f.find<QSplitter>("Splitter1")->handleWidth(), 5);
    const QImage window = f.window->grab().toImage();
    ASSERT_FALSE(window.isNull());
    // The preview shows the picture, not the page's grey.
    const QPoint inPreview = page()->preview()->mapTo(f.window.get(), QPoint(112, 70));
    EXPECT_NE(window.pixelColor(inPreview), page()->palette().color(QPalette::Window));
    keepScreenshot(f.window.get(), QStringLiteral("pictures-page"));
}

} // namespace
} // namespace kewa::options::testing
