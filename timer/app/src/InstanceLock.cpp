/*
 * Keeps one timer per settings store by holding an exclusive flock on a lock file named after the
 * store's path. If no file can be opened beside the store, one in the user's runtime folder is
 * used, named after the user id and a hash of the store path. The lock lasts while the descriptor
 * is open, so it ends with the object or the process.
 */
#include "kewa/timer/InstanceLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kewa::timer {
namespace {

QString runtimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // An unset, empty or non-folder XDG_RUNTIME_DIR falls back to the temp folder.
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime;
    return QDir::tempPath();
}

// Who holds the lock, for a user who wants to know which process the timer is.
void writeProcessId(int fd)
{
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    // Truncating first leaves no digits of a longer earlier id behind; failures are ignored, the
    // id being for the user only.
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const auto written = ::pwrite(fd, pid.constData(), size_t(pid.size()), 0);
    }
}

} // namespace

InstanceLock::InstanceLock(const QString& storePath)
{
    // Every spelling of the store's path (a symlink, "..") names one store and one lock.
    const QString canonical = QFileInfo(storePath).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist; then the given one is used.
    const QFileInfo store(canonical.isEmpty() ? storePath : canonical);
    m_path = store.absoluteFilePath() + QStringLiteral(".resttimer.lock");
    m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        // First 12 hex digits of the SHA-1 of the absolute store path tell stores apart; the uid
        // keeps users apart in a shared temp folder.
        const QByteArray key = QCryptographicHash::hash(store.absoluteFilePath().toUtf8(), QCryptographicHash::Sha1);
        m_path = QDir(runtimeFolder())
                     .filePath(QStringLiteral("kewa-resttimer-%1-%2.lock")
                                   .arg(getuid())
                                   .arg(QString::fromLatin1(key.toHex().left(12))));
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    }
    // Non-blocking: a lock held elsewhere fails at once, and m_fd -1 then marks it not taken.
    // O_CLOEXEC keeps started programs from inheriting the lock.
    if (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_fd >= 0)
        writeProcessId(m_fd);
}

InstanceLock::~InstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace kewa::timer
