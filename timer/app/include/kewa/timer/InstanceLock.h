#pragma once
#include <QString>

namespace kewa::timer {

// One timer per settings store, and so per user: an exclusive lock on a file beside the
// store (where the folder cannot take it, in the user's runtime folder), held for the
// life of the process and dropped by the system whatever way the process ends. Beside
// the store, because shells without a login session make a new runtime folder each time.
// While held, the file holds the timer's process id.
class InstanceLock {
public:
    explicit InstanceLock(const QString& storePath);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False when another timer holds the lock (or the lock file cannot be made).
    bool acquired() const { return m_fd >= 0; }
    const QString& path() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
};

} // namespace kewa::timer
