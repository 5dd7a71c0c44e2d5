/*
 * Derives a 16-hex-digit key from the SHA-1 of a store path; an existing file is keyed by its
 * symlink-resolved path, a missing one by its absolute path.
 */
#include "kewa/store/StoreKey.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace kewa::store {

QString storeKey(const QString& storePath)
{
    const QFileInfo store(storePath);
    const QString canonical = store.canonicalFilePath(); // empty while the file does not exist
    const QString path = canonical.isEmpty() ? store.absoluteFilePath() : canonical;
    return QString::fromLatin1(QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

} // namespace kewa::store
