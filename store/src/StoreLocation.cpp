/*
 * Finds where the store lives and where the program is installed, each from an environment
 * variable first and a default after. isStoreFile tells whether a path names the store or its -wal
 * or -shm file by comparing device and inode, so another spelling of the path or a hard link to
 * the same file still matches.
 */
#include "kewa/store/StoreLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace kewa::store {

QString storePath()
{
    const QString explicitPath = qEnvironmentVariable("KEWA_STORE");
    if (!explicitPath.isEmpty())
        return explicitPath;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/kewa/store.sqlite");
}

bool isStoreFile(const QString& path)
{
    struct stat file {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &file) != 0)
        return false;
    const QByteArray store = QFile::encodeName(storePath());
    // The empty suffix checks the store file itself; the other two are the files SQLite keeps
    // beside it in write-ahead-log mode.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        struct stat storeFile {};
        if (::stat((store + suffix).constData(), &storeFile) == 0 && storeFile.st_dev == file.st_dev
            && storeFile.st_ino == file.st_ino)
            return true;
    }
    return false;
}

QString installFolder()
{
    const QString home = qEnvironmentVariable("KEWA_HOME");
    if (!home.isEmpty())
        return QDir(home).absolutePath();
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

// A relative stored path is taken against the install folder, so "data/x" with folder "/srv/k"
// gives "/srv/k/data/x"; empty and absolute paths come back unchanged.
QString resolveInstalledPath(const QString& stored, const QString& installFolder)
{
    if (stored.isEmpty() || QDir::isAbsolutePath(stored))
        return stored;
    return QDir(installFolder).absoluteFilePath(stored);
}

} // namespace kewa::store
