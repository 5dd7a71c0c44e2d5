/*
 * Tests picture loading in three modes: loadVisiblePicture returns only the part of a picture that
 * fits centred in a box, with the offset to draw it at; loadPreviewPicture stretches the whole
 * picture to the box; loadCoveringPicture decodes a JPEG only as large as needed to cover the box.
 * Pictures come from photoLikeImage, are written as JPEG variants or Qt formats into a temporary
 * directory, and are compared with expected crops or scalings by the mean and maximum differences
 * from compareImages. Damaged files are derived from one good JPEG, and each must give an error
 * naming the file or a partial image with a warning, through both the visible and the preview
 * path.
 */
#include "ImageCompare.h"
#include "MediaFixtures.h"
#include "kewa/media/Picture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kewa::media;
using namespace kewa::media::testing;

namespace {

// Odd in both dimensions, so centring always has a leftover pixel to place.
const QSize kRestBox(641, 473);

class PictureTest : public ::testing::Test {
protected:
    QString file(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

// ---- visible part of a JPEG ------------------------------------------------------------

struct VisibleCase {
    const char* name;
    int width;
    int height;
    // Selects colour, progressive, grey or CMYK encoding, so each decoder path is covered.
    JpegKind kind;
};

class VisibleJpegTest : public PictureTest, public ::testing::WithParamInterface<VisibleCase> {};

TEST_P(VisibleJpegTest, VisiblePartEqualsCentreOfFullDecode)
{
    const VisibleCase c = GetParam();
    const QImage original = photoLikeImage(c.width, c.height, 7);
    const QString path = file(QStringLiteral("big.jpg"));
    ASSERT_TRUE(writeJpeg(path, original, 90, c.kind));

    const PictureResult visible = loadVisiblePicture(path, kRestBox);
    ASSERT_TRUE(visible.ok()) << visible.error.toStdString();
    EXPECT_TRUE(visible.warning.isEmpty()) << visible.warning.toStdString();
    EXPECT_EQ(visible.naturalSize, QSize(c.width, c.height));

    // The expectation comes from the same centredView function, whose arithmetic is pinned on its
    // own in CentredViewTest below.
    const CentredView view = centredView(QSize(c.width, c.height), kRestBox);
    ASSERT_EQ(visible.image.size(), view.source.size());
    EXPECT_EQ(visible.offset, view.offset);

    // A box larger than the picture makes the decoder read every row and column.
    const PictureResult full = loadVisiblePicture(path, QSize(c.width, c.height));
    ASSERT_TRUE(full.ok()) << full.error.toStdString();
    ASSERT_EQ(full.image.size(), QSize(c.width, c.height));
    // Compares the visible part with the same region of a full decode; a mean below 0.5 and a
    // maximum of 24 allow only the small rounding differences of a decoder that skips the rows and
    // columns outside the box.
    const ImageDifference againstFull = compareImages(visible.image, full.image.copy(view.source));
    EXPECT_LT(againstFull.mean, 0.5);
    EXPECT_LE(againstFull.max, 24);

    QImage expected = original.copy(view.source);
    // A grey JPEG decodes to one channel, so the original is reduced to grey before the
    // comparison.
    if (c.kind == JpegKind::Grey)
        expected = expected.convertToFormat(QImage::Format_Grayscale8);
    // JPEG smooths the grain away, which alone costs about 5 levels; a colour mix-up costs far more.
    EXPECT_LT(compareImages(visible.image, expected).mean, 7.0);
}

// Covers odd sizes, progressive, grey and CMYK files, and shapes where one side is smaller than
// the box, so one axis is cropped while the other is centred with an offset.
INSTANTIATE_TEST_SUITE_P(Sizes, VisibleJpegTest,
                         ::testing::Values(VisibleCase{"Photo", 1600, 1200, JpegKind::Colour},
                                           VisibleCase{"OddSize", 1001, 777, JpegKind::Colour},
                                           VisibleCase{"Progressive", 1600, 1200, JpegKind::Progressive},
                                           VisibleCase{"Grey", 1280, 960, JpegKind::Grey},
                                           VisibleCase{"Cmyk", 900, 700, JpegKind::Cmyk},
                                           VisibleCase{"WideAndLow", 2000, 300, JpegKind::Colour},
                                           VisibleCase{"NarrowAndTall", 300, 2000, JpegKind::Colour}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(PictureTest, SmallPictureIsReturnedWholeWithItsCentringOffset)
{
    const QImage original = photoLikeImage(200, 101, 3);
    const QString path = file(QStringLiteral("small.JPG"));
    ASSERT_TRUE(writeJpeg(path, original));

    const PictureResult result = loadVisiblePicture(path, kRestBox);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.image.size(), QSize(200, 101));
    // Worked: (641 - 200) / 2 = 220 and (473 - 101) / 2 = 186, with the odd pixel of the 372
    // vertical surplus falling below the picture.
    EXPECT_EQ(result.offset, QPoint((641 - 200) / 2, (473 - 101) / 2));
    EXPECT_LT(compareImages(result.image, original).mean, 7.0);
}

TEST(StandByPictureTest, InstalledStandByPictureShowsWithoutWarning)
{
    const QString path = QStringLiteral(KEWA_INSTALL_DIR "/2.jpg");
    const PictureResult result = loadVisiblePicture(path, kRestBox);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_TRUE(result.warning.isEmpty()) << result.warning.toStdString();
    EXPECT_FALSE(result.image.isNull());
}

TEST(CentredViewTest, CutsOddSurplusWithTheExtraPixelOnTheFarSide)
{
    // Worked: 4000 - 641 = 3359, so 1679 columns are cut on the left and 1680 on the right; 3000 -
    // 473 = 2527 gives 1263 rows above and 1264 below. The box is filled, so the offset is zero.
    const CentredView large = centredView(QSize(4000, 3000), QSize(641, 473));
    EXPECT_EQ(large.source, QRect(1679, 1263, 641, 473));
    EXPECT_EQ(large.offset, QPoint(0, 0));
    // Width as before: 359 spare columns give 179 on the left. The 100 rows are all kept, and the
    // offset (473 - 100) / 2 = 186 leaves the odd pixel of the 373 gap below.
    const CentredView mixed = centredView(QSize(1000, 100), QSize(641, 473));
    EXPECT_EQ(mixed.source, QRect(179, 0, 641, 100));
    EXPECT_EQ(mixed.offset, QPoint(0, 186));
}

// ---- preview --------------------------------------------------------------------------

TEST_F(PictureTest, PreviewStretchesTheWholePictureToTheBox)
{
    const QImage original = photoLikeImage(1600, 1200, 5);
    const QString path = file(QStringLiteral("preview.jpeg"));
    ASSERT_TRUE(writeJpeg(path, original));

    // Two boxes smaller than the picture with different aspects, and one larger than it; the
    // result must match the box exactly every time, aspect ratio ignored.
    for (const QSize box : {QSize(224, 143), QSize(450, 143), QSize(2000, 1000)}) {
        const PictureResult result = loadPreviewPicture(path, box);
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        EXPECT_EQ(result.naturalSize, QSize(1600, 1200));
        ASSERT_EQ(result.image.size(), box);
        const QImage expected = original.scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_LT(compareImages(result.image, expected).mean, 6.0) << box.width() << "x" << box.height();
    }
}

// A display that scales the picture itself gets it decoded only as large as it must be.
struct CoveringCase {
    const char* name;
    QSize box;
    QSize decoded;
};

class CoveringJpegTest : public PictureTest, public ::testing::WithParamInterface<CoveringCase> {};

TEST_P(CoveringJpegTest, DecodesAtTheSmallestScaleThatCoversTheBox)
{
    const CoveringCase c = GetParam();
    const QImage original = photoLikeImage(1600, 1200, 19);
    const QString path = file(QStringLiteral("covering.jpg"));
    ASSERT_TRUE(writeJpeg(path, original));

    // The expected sizes in the rows are the picture scaled in eighths: 224x143 is covered by 1/4
    // (400x300) but not by 1/8 (200x150); 447 is wider than 400, so 3/8 (600x450) is needed; a
    // height of 700 is more than 4/8 gives (600), so 5/8 (1000x750) is used. A box larger than the
    // picture keeps 1600x1200.
    const PictureResult result = loadCoveringPicture(path, c.box);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.naturalSize, QSize(1600, 1200));
    ASSERT_EQ(result.image.size(), c.decoded);
    const QImage expected = original.scaled(c.decoded, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The expected image is a smooth downscale of the original, so decoding at a reduced scale
    // only has to look like it, within a mean of 7.
    EXPECT_LT(compareImages(result.image, expected).mean, 7.0);
}

INSTANTIATE_TEST_SUITE_P(Boxes, CoveringJpegTest,
                         ::testing::Values(CoveringCase{"PreviewBox", QSize(224, 143), QSize(400, 300)},
                                           CoveringCase{"WidenedPreview", QSize(447, 143), QSize(600, 450)},
                                           CoveringCase{"TallBox", QSize(100, 700), QSize(1000, 750)},
                                           CoveringCase{"LargerThanThePicture", QSize(2000, 1000), QSize(1600, 1200)}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(PictureTest, CoveringKeepsOtherFormatsAtTheirOwnSize)
{
    const QImage original = photoLikeImage(300, 200, 23);
    const QString path = file(QStringLiteral("covering.png"));
    ASSERT_TRUE(original.save(path, "png"));
    const PictureResult result = loadCoveringPicture(path, QSize(60, 40));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    // A maximum of 0 means PNG pixels come back unchanged and unscaled, even though the box is
    // smaller.
    EXPECT_EQ(compareImages(result.image, original).max, 0);
}

// ---- other formats --------------------------------------------------------------------

class QtFormatTest : public PictureTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(QtFormatTest, LoadsThroughQt)
{
    const QString suffix = QString::fromLatin1(GetParam());
    const QImage original = photoLikeImage(48, 32, 11);
    const QString path = file(QStringLiteral("picture.") + suffix);
    ASSERT_TRUE(original.save(path, GetParam()));

    const PictureResult visible = loadVisiblePicture(path, kRestBox);
    ASSERT_TRUE(visible.ok()) << visible.error.toStdString();
    EXPECT_EQ(visible.image.size(), QSize(48, 32));
    // Worked: (641 - 48) / 2 = 296 and (473 - 32) / 2 = 220.
    EXPECT_EQ(visible.offset, QPoint((641 - 48) / 2, (473 - 32) / 2));
    // All three formats store these pixels losslessly here, so any difference at all fails.
    EXPECT_EQ(compareImages(visible.image, original).max, 0);

    const PictureResult preview = loadPreviewPicture(path, QSize(96, 64));
    ASSERT_TRUE(preview.ok()) << preview.error.toStdString();
    EXPECT_EQ(preview.image.size(), QSize(96, 64));
}

// The test's own name suffix is the same string passed to QImage::save as the format.
INSTANTIATE_TEST_SUITE_P(Formats, QtFormatTest, ::testing::Values("bmp", "ico", "png"));

TEST_F(PictureTest, LargeBitmapShowsOnlyItsCentre)
{
    const QImage original = photoLikeImage(800, 600, 13);
    const QString path = file(QStringLiteral("large.bmp"));
    ASSERT_TRUE(original.save(path, "bmp"));
    const PictureResult result = loadVisiblePicture(path, kRestBox);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.offset, QPoint(0, 0));
    // The same split applies to formats other than JPEG: 800 - 641 = 159 gives 79 columns on the
    // left, 600 - 473 = 127 gives 63 rows above.
    EXPECT_EQ(compareImages(result.image, original.copy(79, 63, 641, 473)).max, 0);
}

// ---- bad input ------------------------------------------------------------------------

enum class Damage {
    Truncated, HeaderOnly, Huge, BelowLimitButEmpty, TextFile, Empty, Missing, UnknownExtension, NotABitmap,
    GarbledData, ProgressiveHuge, ScanBomb
};

struct BadCase {
    const char* name;
    Damage damage;
    bool expectError;  // false: shown as far as it decoded, with a warning
    const char* inError; // a fragment the error (or warning) must contain
};

// The tuple pairs each damage case with a flag that picks preview loading (true) or visible
// loading (false).
class BadPictureTest : public PictureTest, public ::testing::WithParamInterface<std::tuple<BadCase, bool>> {
protected:
    QString prepare(Damage damage)
    {
        const QString jpeg = file(QStringLiteral("damaged.jpg"));
        // Every case starts from a fresh 1600x1200 JPEG, whose bytes also feed the truncated,
        // renamed and garbled variants.
        writeJpeg(jpeg, photoLikeImage(1600, 1200, 17));
        const QByteArray bytes = readBytes(jpeg);
        switch (damage) {
        case Damage::Truncated:
            // A third of the file cuts the scan data short: the expected outcome is a partial
            // image with a warning.
            writeBytes(jpeg, bytes.left(bytes.size() / 3));
            return jpeg;
        case Damage::HeaderOnly:
            // 120 bytes hold only part of the headers and no scan, so decoding fails outright.
            writeBytes(jpeg, bytes.left(120));
            return jpeg;
        case Damage::Huge:
            // Only the claimed size is rewritten; 60000 x 60000 must be refused by its size before
            // any pixels are decoded.
            patchJpegDimensions(jpeg, 60000, 60000);
            return jpeg;
        case Damage::BelowLimitButEmpty:
            writeBytes(jpeg, bytes.left(2000));
            // 16000 x 16000 is accepted as a size, but 2000 bytes hold almost no data, so the
            // result is a warning rather than an error.
            patchJpegDimensions(jpeg, 16000, 16000);
            return jpeg;
        case Damage::TextFile:
            writeBytes(jpeg, "these are not the pixels you are looking for\n");
            return jpeg;
        case Damage::Empty:
            writeBytes(jpeg, {});
            return jpeg;
        case Damage::Missing:
            return file(QStringLiteral("nowhere.jpg"));
        case Damage::UnknownExtension: {
            // The bytes are a valid JPEG, yet the unknown extension alone must give an error.
            const QString other = file(QStringLiteral("picture.wmf"));
            writeBytes(other, bytes);
            return other;
        }
        case Damage::NotABitmap: {
            const QString other = file(QStringLiteral("picture.bmp"));
            writeBytes(other, "BM but nothing else");
            return other;
        }
        case Damage::ProgressiveHuge:
            // Few bytes, yet whole coefficient buffers of 768 MB before the first row.
            writeJpeg(jpeg, photoLikeImage(64, 64, 3), 90, JpegKind::Progressive);
            patchJpegDimensions(jpeg, 16384, 16384);
            return jpeg;
        case Damage::ScanBomb:
            writeJpeg(jpeg, photoLikeImage(32, 32, 5), 90, JpegKind::Progressive);
            // Repeats the last progressive scan 2000 times, far past the 300 scans the expected
            // error names.
            writeBytes(jpeg, withRepeatedLastScan(readBytes(jpeg), 2000));
            return jpeg;
        case Damage::GarbledData: {
            QByteArray garbled = bytes;
            // From byte 2000 up to a quarter of the file, every 97th byte is overwritten.
            for (int i = 2000; i < garbled.size() / 4; i += 97)
                garbled[i] = char(0xFF); // stray markers all through the entropy-coded data
            writeBytes(jpeg, garbled);
            return jpeg;
        }
        }
        return {};
    }
};

TEST_P(BadPictureTest, GivesAClearTextAndNeverCrashes)
{
    const auto [c, preview] = GetParam();
    const QString path = prepare(c.damage);
    // The preview box is 224x143; visible loading uses the rest box.
    const QSize box = preview ? QSize(224, 143) : kRestBox;
    const PictureResult result = preview ? loadPreviewPicture(path, box) : loadVisiblePicture(path, box);

    if (c.expectError) {
        ASSERT_FALSE(result.ok());
        EXPECT_TRUE(result.image.isNull());
        EXPECT_TRUE(result.error.contains(path)) << result.error.toStdString();
        EXPECT_TRUE(result.error.contains(QString::fromUtf8(c.inError))) << result.error.toStdString();
    } else {
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        EXPECT_FALSE(result.image.isNull());
        // A partial result must still fit the box in either mode.
        EXPECT_LE(result.image.width(), box.width());
        EXPECT_LE(result.image.height(), box.height());
        EXPECT_TRUE(result.warning.contains(QString::fromUtf8(c.inError))) << result.warning.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadPictureTest,
    ::testing::Combine(
        ::testing::Values(BadCase{"Truncated", Damage::Truncated, false, "Premature end"},
                          BadCase{"HeaderOnly", Damage::HeaderOnly, true, "JPEG错误"},
                          BadCase{"Claims60000Square", Damage::Huge, true, "图片太大，无法显示（60000 x 60000 像素）"},
                          BadCase{"Claims16000SquareOnSmallFile", Damage::BelowLimitButEmpty, false, "JPEG警告"},
                          BadCase{"TextNamedJpg", Damage::TextFile, true, "Not a JPEG file"},
                          BadCase{"EmptyFile", Damage::Empty, true, "Empty input file"},
                          BadCase{"MissingFile", Damage::Missing, true, "文件不存在"},
                          BadCase{"UnknownExtension", Damage::UnknownExtension, true, "未知的图片文件扩展名（.wmf）"},
                          BadCase{"NotABitmap", Damage::NotABitmap, true, "无法读取图片"},
                          BadCase{"GarbledData", Damage::GarbledData, false, "Corrupt JPEG data"},
                          BadCase{"ProgressiveClaims16384Square", Damage::ProgressiveHuge, true, "16384 x 16384"},
                          BadCase{"TwoThousandScans", Damage::ScanBomb, true, "超过300次扫描"}),
        ::testing::Bool()),
    [](const auto& row) {
        // The suffix keeps the two runs of each case apart in the test names.
        return std::string(std::get<0>(row.param).name) + (std::get<1>(row.param) ? "_Preview" : "_Visible");
    });

} // namespace
