#include "Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <list>
#include <memory>
#include <unistd.h>

namespace kewa::store::detail {
namespace {

constexpr int kBusyTimeoutMs = 10000;

const char* const kSetup =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    // A short WAL keeps the first open by another process cheap.
    "PRAGMA wal_autocheckpoint=100;"
    "CREATE TABLE IF NOT EXISTS registry_value ("
    " key TEXT NOT NULL COLLATE NOCASE,"
    " name TEXT NOT NULL COLLATE NOCASE,"
    " kind INTEGER NOT NULL,"
    " data BLOB NOT NULL,"
    " PRIMARY KEY (key, name));";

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

sqlite3* openDatabase(const QString& path, QString& error)
{
    const QFileInfo info(path);
    if (info.isDir()) {
        error = cannotOpen(path, QStringLiteral("it is a folder"));
        return nullptr;
    }
    if (!QDir().mkpath(info.absolutePath())) {
        error = cannotOpen(path, QStringLiteral("the folder '%1' cannot be created").arg(info.absolutePath()));
        return nullptr;
    }
    const QByteArray nativePath = QFile::encodeName(path);
    if (info.exists() && ::access(nativePath.constData(), R_OK | W_OK) != 0) {
        error = cannotOpen(path, QStringLiteral("the file is read-only"));
        return nullptr;
    }
    // The store holds the password: create it for its owner alone before SQLite opens it
    // (SQLite gives its journal files the same mode).
    const int fd = ::open(nativePath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = cannotOpen(path, QString::fromLocal8Bit(std::strerror(errno)));
        return nullptr;
    }
    ::close(fd);

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(nativePath.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        error = cannotOpen(path, QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory"));
        sqlite3_close_v2(db);
        return nullptr;
    }
    if (sqlite3_db_readonly(db, "main") == 1) {
        error = cannotOpen(path, QStringLiteral("the file is read-only"));
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    char* message = nullptr;
    if (sqlite3_exec(db, kSetup, nullptr, nullptr, &message) != SQLITE_OK) {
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

    Connection* acquire(const QString& path, QString& error)
    {
        if (m_owner != ::getpid()) {
            m_connections.clear(); // the parent's; never closed here
            m_owner = ::getpid();
        }
        for (Connection& connection : m_connections) {
            if (!connection.inUse && connection.path == path) {
                connection.inUse = true;
                return &connection;
            }
        }
        sqlite3* db = openDatabase(path, error);
        if (!db)
            return nullptr;
        Connection& connection = m_connections.emplace_back();
        connection.path = path;
        connection.db = db;
        connection.inUse = true;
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

Connection* acquireConnection(const QString& path, QString& error)
{
    return pool().acquire(path, error);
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
