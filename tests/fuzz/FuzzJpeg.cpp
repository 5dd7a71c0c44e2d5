// Any bytes as a picture file named .jpg: the decoder gives a picture or an error text,
// within its limits of memory and scans.
#include "kewa/media/Picture.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("input.jpg"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    // The rest screen's box and the settings page's preview.
    kewa::media::loadVisiblePicture(path, QSize(641, 473));
    kewa::media::loadPreviewPicture(path, QSize(224, 143));
    return 0;
}
