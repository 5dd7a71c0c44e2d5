// The nine bundled pictures of the install folder: each decodes whole through the
// project's JPEG path at full-screen size, keeps a sensible file size, and looks unlike
// the others.
#include "kewa/media/Picture.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cmath>

using namespace kewa::media;

namespace {

const QString kInstall = QStringLiteral(KEWA_INSTALL_DIR);

QString picturePath(int number)
{
    return kInstall + QStringLiteral("/pictures/%1.jpg").arg(number);
}

TEST(BundledPicturesTest, ThePicturesFolderHoldsNinePictures)
{
    QStringList names = QDir(kInstall + QStringLiteral("/pictures")).entryList(QDir::Files);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, QStringList({"1.jpg", "2.jpg", "3.jpg", "4.jpg", "5.jpg", "6.jpg", "7.jpg", "8.jpg", "9.jpg"}));
}

class BundledPictureTest : public ::testing::TestWithParam<int> {};

// A 4096 by 4096 box is larger than the minimum sizes checked; the image is expected at exactly
// its natural size, at least 1280 by 960, wider than tall, decoded with no warning.
TEST_P(BundledPictureTest, DecodesWholeAtFullScreenSizeWithoutDamage)
{
    const QString path = picturePath(GetParam());
    const PictureResult result = loadVisiblePicture(path, QSize(4096, 4096));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_TRUE(result.warning.isEmpty()) << result.warning.toStdString();
    EXPECT_GE(result.naturalSize.width(), 1280);
    EXPECT_GE(result.naturalSize.height(), 960);
    EXPECT_EQ(result.image.size(), result.naturalSize);
    // Landscape, as the pictures page advises for pictures of one's own.
    EXPECT_GT(result.naturalSize.width(), result.naturalSize.height());
    // 600 * 1024 is 614400 bytes.
    EXPECT_LT(QFileInfo(path).size(), 600 * 1024);
}

// The 641 by 473 box must be filled exactly, starting at the top-left corner, so no border is left
// around the picture.
TEST_P(BundledPictureTest, FillsTheRestScreensPictureBox)
{
    const PictureResult result = loadVisiblePicture(picturePath(GetParam()), QSize(641, 473));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.image.size(), QSize(641, 473));
    EXPECT_EQ(result.offset, QPoint(0, 0));
}

// The range end is exclusive, so this covers pictures 1 to 9.
INSTANTIATE_TEST_SUITE_P(Install, BundledPictureTest, ::testing::Range(1, 10),
                         [](const auto& row) { return "Picture" + std::to_string(row.param); });

// Mean absolute difference of two equally sized pictures, over all channels, 0..255.
double meanDifference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    // Each pixel adds up to three channel differences, so dividing by three times the pixel count
    // gives a per-channel mean: identical images give 0, black against white 255. It reads b at
    // a's coordinates, so b must be at least as large as a.
    return sum / (3.0 * a.width() * a.height());
}

// Standard deviation of grey values as the mean of squares minus the squared mean; an image half 0
// and half 200 gives sqrt(20000 - 10000) = 100, a flat one gives 0.
double brightnessSpread(const QImage& image)
{
    double sum = 0, squares = 0;
    const int n = image.width() * image.height();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(image.pixel(x, y));
            sum += grey;
            squares += double(grey) * grey;
        }
    return std::sqrt(squares / n - (sum / n) * (sum / n));
}

// Every preview is converted to the same RGB32 format before comparing; each must have a grey
// spread above 8, and every one of the 36 pairs must differ by more than 12 per channel on
// average.
TEST(BundledPicturesTest, EveryPictureShowsASceneAndLooksUnlikeTheOthers)
{
    QList<QImage> thumbnails;
    for (int number = 1; number <= 9; ++number) {
        const PictureResult result = loadPreviewPicture(picturePath(number), QSize(64, 48));
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        thumbnails.append(result.image.convertToFormat(QImage::Format_RGB32));
        EXPECT_GT(brightnessSpread(thumbnails.last()), 8.0) << "picture " << number << " is nearly flat";
    }
    for (int a = 0; a < 9; ++a)
        for (int b = a + 1; b < 9; ++b)
            EXPECT_GT(meanDifference(thumbnails[a], thumbnails[b]), 12.0) << "pictures " << a + 1 << " and " << b + 1;
}

} // namespace
