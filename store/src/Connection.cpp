#include "Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include <cerrno>
#include <list>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace kewa::store::detail {
namespace {

constexpr int kBusyTimeoutMs = 10000;
constexpr int kSetupRetryMs = 5;

const char* const kSetup =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    // A short WAL keeps the first open by another process cheap.
    "PRAGMA wal_autocheckpoint=100;";

QString cannotOpen(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot open the settings store '%1': %2").arg(path, reason);
}

void closeConnection(Connection& connection)
{
    sqlite3_finalize(connection.select);
    sqlite3_finalize(connection.upsert);
    sqlite3_close_v2(connection.db);
    connection = Connection{};
}

// A new, empty file gets its WAL header from the first connection that sets it up. SQLite
// does not wait for a peer writing that header at the same moment (waiting could
// deadlock) but answers "database is locked" at once; the peer is done within
// milliseconds, so try again for as long as a busy store is waited for.
int runSetup(sqlite3* db, char** message)
{
    for (int waitedMs = 0;; waitedMs += kSetupRetryMs) {
        const int result = sqlite3_exec(db, kSetup, nullptr, nullptr, message);
        if ((result & 0xFF) != SQLITE_BUSY || waitedMs >= kBusyTimeoutMs)
            return result;
        sqlite3_free(*message);
        *message = nullptr;
        sqlite3_sleep(kSetupRetryMs);
    }
}

// Creates the missing folders of `folder` for their owner alone: the store holds the password.
bool makeOwnerOnlyFolders(const QString& folder)
{
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QString path;
    for (const QString& part : absolute.split(u'/', Qt::SkipEmptyParts)) {
        path += u'/' + part;
        const QByteArray native = QFile::encodeName(path);
        if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return QFileInfo(absolute).isDir();
}

// Takes group and other access from the store and its journal files, where we may.
void tightenModes(const QByteArray& nativePath)
{
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const QByteArray file = nativePath + suffix;
        struct stat status {};
        if (::stat(file.constData(), &status) == 0 && (status.st_mode & 077) != 0)
            ::chmod(file.constData(), status.st_mode & 0700);
    }
}

std::optional<std::pair<quint64, quint64>> fileIdentity(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return std::pair{quint64(status.st_dev), quint64(status.st_ino)};
}

// The process's file mode mask is shared by all its threads: stores created at once on
// two threads must not leave each other's mask in place.
std::mutex& umaskMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Opens through SQLite alone. The process must never open and close a descriptor of the
// store's files itself: closing any descriptor of a file drops every lock the process
// holds on it, those of its open connections included, and another program closing the
// store then takes itself for the last user and deletes the log they still write into.
int openThroughSqlite(const QByteArray& nativePath, bool mayCreate, bool creating, sqlite3** db)
{
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (mayCreate ? SQLITE_OPEN_CREATE : 0);
    if (!creating)
        return sqlite3_open_v2(nativePath.constData(), db, flags, nullptr);
    // The store holds the password: SQLite creates it for its owner alone, and gives its
    // journal files the same mode.
    std::lock_guard lock(umaskMutex());
    const mode_t previous = ::umask(077);
    const int result = sqlite3_open_v2(nativePath.constData(), db, flags, nullptr);
    ::umask(previous);
    return result;
}

sqlite3* openDatabase(const QString& path, bool mayCreate, QString& error)
{
    const QFileInfo info(path);
    if (info.isDir()) {
        error = cannotOpen(path, QStringLiteral("it is a folder"));
        return nullptr;
    }
    const bool exists = info.exists();
    if (!exists && !mayCreate) {
        error = noStoreMessage(path);
        return nullptr;
    }
    if (mayCreate && !makeOwnerOnlyFolders(info.absolutePath())) {
        error = cannotOpen(path, QStringLiteral("the folder '%1' cannot be created").arg(info.absolutePath()));
        return nullptr;
    }
    const QByteArray nativePath = QFile::encodeName(path);
    if (exists && ::access(nativePath.constData(), R_OK | W_OK) != 0) {
        error = cannotOpen(path, QStringLiteral("the file is read-only"));
        return nullptr;
    }

    sqlite3* db = nullptr;
    if (openThroughSqlite(nativePath, mayCreate, !exists, &db) != SQLITE_OK) {
        error = !mayCreate && !QFileInfo::exists(path)
                    ? noStoreMessage(path)
                    : cannotOpen(path, QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory"));
        sqlite3_close_v2(db);
        return nullptr;
    }
    // By path, never through a descriptor of our own.
    tightenModes(nativePath);
    if (sqlite3_db_readonly(db, "main") == 1) {
        error = cannotOpen(path, QStringLiteral("the file is read-only"));
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (!mayCreate) {
        // Asked before the set-up below, which would give an empty file a database header.
        const std::optional<bool> hasTable = hasStoreTable(db);
        if (hasTable == false) {
            error = noStoreMessage(path);
            sqlite3_close_v2(db);
            return nullptr;
        }
    }
    char* message = nullptr;
    if (runSetup(db, &message) != SQLITE_OK) {
        error = cannotOpen(path, QString::fromUtf8(message ? message : sqlite3_errmsg(db)));
        sqlite3_free(message);
        sqlite3_close_v2(db);
        return nullptr;
    }
    return db;
}

// Per process: a forked child must never use its parent's connections, so the pool
// remembers whose it is and a child starts its own (leaving the parent's untouched).
class Pool {
public:
    ~Pool()
    {
        if (m_owner != ::getpid())
            return;
        for (Connection& connection : m_connections)
            closeConnection(connection);
    }

    Connection* acquire(const QString& path, bool mayCreate, QString& error)
    {
        if (m_owner != ::getpid()) {
            m_connections.clear(); // the parent's; never closed here
            m_owner = ::getpid();
        }
        for (auto it = m_connections.begin(); it != m_connections.end(); ++it) {
            Connection& connection = *it;
            if (connection.inUse || connection.path != path)
                continue;
            const auto identity = fileIdentity(path);
            if (identity == std::pair{connection.device, connection.inode}) {
                connection.inUse = true;
                return &connection;
            }
            // Writes through this connection would land in a file nobody reads again.
            closeConnection(connection);
            m_connections.erase(it);
            if (!identity) {
                error = cannotOpen(path, QStringLiteral("the file was removed while in use"));
                return nullptr;
            }
            break; // replaced by another file: that one is the store now
        }
        sqlite3* db = openDatabase(path, mayCreate, error);
        if (!db)
            return nullptr;
        const auto identity = fileIdentity(path);
        Connection& connection = m_connections.emplace_back();
        connection.path = path;
        connection.db = db;
        connection.inUse = true;
        if (identity)
            std::tie(connection.device, connection.inode) = *identity;
        return &connection;
    }

private:
    pid_t m_owner = ::getpid();
    std::list<Connection> m_connections; // stable addresses
};

Pool& pool()
{
    thread_local Pool instance;
    return instance;
}

} // namespace

Connection* acquireConnection(const QString& path, bool mayCreate, QString& error)
{
    return pool().acquire(path, mayCreate, error);
}

QString noStoreMessage(const QString& path)
{
    return QStringLiteral("no settings store at '%1'").arg(path);
}

std::optional<bool> hasStoreTable(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'registry_value'", -1,
                           &stmt, nullptr)
        != SQLITE_OK)
        return std::nullopt;
    const int result = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    return std::nullopt;
}

bool createStoreTable(sqlite3* db)
{
    return sqlite3_exec(db,
                        "CREATE TABLE registry_value ("
                        " key TEXT NOT NULL COLLATE NOCASE,"
                        " name TEXT NOT NULL COLLATE NOCASE,"
                        " kind INTEGER NOT NULL,"
                        " data BLOB NOT NULL,"
                        " PRIMARY KEY (key, name))",
                        nullptr, nullptr, nullptr)
           == SQLITE_OK;
}

void releaseConnection(Connection* connection)
{
    if (connection)
        connection->inUse = false;
}

sqlite3_stmt* preparedStatement(Connection& connection, sqlite3_stmt* Connection::*slot, const char* sql)
{
    sqlite3_stmt*& statement = connection.*slot;
    if (!statement
        && sqlite3_prepare_v3(connection.db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
        statement = nullptr;
    if (statement) {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    return statement;
}

} // namespace kewa::store::detail
