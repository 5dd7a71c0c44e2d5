// Pictures that cannot be shown: the picture layer's message in the error box, the
// set-up stops before the music is chosen, and the rest still ends with its record.
#include "kewa/eye/PictureBox.h"
#include "MediaFixtures.h"
#include "RestRig.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kewa::testing {
namespace {

QByteArray standbyJpeg()
{
    QFile file(standbyFolder() + QStringLiteral("/2.jpg"));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The stand-by picture with a frame header that claims 60000 x 60000 pixels.
QByteArray hugeHeaderJpeg()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("huge.jpg"));
    media::testing::writeBytes(path, standbyJpeg());
    media::testing::patchJpegDimensions(path, 60000, 60000);
    return media::testing::readBytes(path);
}

// A small progressive picture whose last scan is repeated two thousand times.
QByteArray scanBombJpeg()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bomb.jpg"));
    media::testing::writeJpeg(path, media::testing::photoLikeImage(32, 32, 5), 90,
                              media::testing::JpegKind::Progressive);
    return media::testing::withRepeatedLastScan(media::testing::readBytes(path), 2000);
}

struct PictureCase {
    const char* name;
    const char* fileName; // in a temporary folder; empty: the entry names a missing file
    std::function<QByteArray()> content;
    bool withFallback;
    bool shown;
};

class BadPictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(BadPictureTest, TakesTheErrorPathAndTheRestStillEnds)
{
    const PictureCase& c = GetParam();
    QTemporaryDir files;
    const QString path = *c.fileName ? files.filePath(QString::fromLatin1(c.fileName))
                                     : files.filePath(QStringLiteral("missing.jpg"));
    if (c.content) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content());
    }
    RestRig rig;
    if (!c.withFallback)
        rig.installFolder = files.filePath(QStringLiteral("empty-install"));
    rig.set([&path](store::Registry& r) {
        r.writeInteger(QStringLiteral("bj"), 3);
        r.writeBool(QStringLiteral("tpsj"), false);
        r.writeString(QStringLiteral("tpwj[1]"), path);
    });
    rig.start();

    const auto* image = rig.rest().findChild<eye::PictureBox*>(QStringLiteral("Image1"));
    ASSERT_NE(image, nullptr);
    if (c.shown) {
        EXPECT_TRUE(rig.dialogs.messages.isEmpty()) << rig.dialogs.messages.join(u'\n').toStdString();
        EXPECT_FALSE(image->picture().isNull());
        rig.tickUntilEnded();
        EXPECT_EQ(rig.rest().elapsedSeconds(), 174);
    } else {
        ASSERT_EQ(rig.dialogs.messages.size(), 1);
        EXPECT_FALSE(rig.dialogs.messages[0].isEmpty());
        EXPECT_TRUE(image->picture().isNull());
        // No music was chosen: starting it at tick 2 fails, that tick is skipped and the
        // end comes one tick later.
        rig.tickUntilEnded();
        EXPECT_EQ(rig.dialogs.messages.size(), 2);
        EXPECT_EQ(rig.rest().elapsedSeconds(), 175);
    }
    EXPECT_TRUE(rig.ended());
    EXPECT_EQ(rig.store.text(QStringLiteral("tczt")), QStringLiteral("3"));
    EXPECT_EQ(rig.store.integer(QStringLiteral("chg")), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadPictureTest,
    ::testing::Values(
        PictureCase{"TruncatedJpeg", "cut.jpg", [] { return standbyJpeg().left(standbyJpeg().size() / 2); }, true, false},
        PictureCase{"HugeHeader", "huge.jpg", hugeHeaderJpeg, true, false},
        PictureCase{"TwoThousandScans", "scans.jpg", scanBombJpeg, true, false},
        PictureCase{"TextNamedJpg", "notes.jpg", [] { return QByteArray("not a picture at all\n"); }, true, false},
        PictureCase{"UnknownExtension", "lake.gif", [] { return standbyJpeg(); }, true, false},
        PictureCase{"MissingFallback", "", {}, false, false},
        PictureCase{"Bitmap", "lake.bmp",
                    [] {
                        QImage image(64, 48, QImage::Format_RGB32);
                        image.fill(Qt::darkCyan);
                        QByteArray bytes;
                        QBuffer buffer(&bytes);
                        buffer.open(QIODevice::WriteOnly);
                        image.save(&buffer, "BMP");
                        return bytes;
                    },
                    true, true},
        PictureCase{"MissingChosenFileGivesTheStandbyPicture", "", {}, true, true}),
    [](const ::testing::TestParamInfo<PictureCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace kewa::testing
