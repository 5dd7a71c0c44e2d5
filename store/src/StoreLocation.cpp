#include "kewa/store/StoreLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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

QString installFolder()
{
    const QString home = qEnvironmentVariable("KEWA_HOME");
    if (!home.isEmpty())
        return QDir(home).absolutePath();
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

QString resolveInstalledPath(const QString& stored, const QString& installFolder)
{
    if (stored.isEmpty() || QDir::isAbsolutePath(stored))
        return stored;
    return QDir(installFolder).absoluteFilePath(stored);
}

} // namespace kewa::store
