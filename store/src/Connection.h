#pragma once
#include <QString>

#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace kewa::store::detail {

// One SQLite connection with the statements every group uses.
struct Connection {
    QString path;
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    bool inUse = false;
    bool hasTable = false; // seen committed once; the system never drops it
    // The file the connection holds, to notice when the path names another file or none.
    quint64 device = 0;
    quint64 inode = 0;
};

// Connections are kept open for the life of the thread and lent to one open group at a
// time. Opening a store costs far more than a whole group of writes (a fresh connection
// must rebuild SQLite's WAL index), and a program saves many times. So a thread needs one
// connection: its groups follow one another. Another is opened only for a group that
// begins while one of the same thread is still open, or on another thread; SQLite keeps
// the locks of all connections of a process to one file together, so they never disturb
// each other as long as nothing but SQLite opens the store's files.
// Returns nullptr with `error` worded for the user when the store cannot serve.
// Without mayCreate neither the file nor its folder is made: a missing one is
// noStoreMessage(), and so is a file that holds no store yet.
Connection* acquireConnection(const QString& path, bool mayCreate, QString& error);
void releaseConnection(Connection* connection);

QString noStoreMessage(const QString& path);

// Whether the file holds the store's table; nullopt when the file cannot be read.
std::optional<bool> hasStoreTable(sqlite3* db);
bool createStoreTable(sqlite3* db);

// A prepared statement of the connection, reset and ready for binding.
sqlite3_stmt* preparedStatement(Connection& connection, sqlite3_stmt* Connection::*slot, const char* sql);

} // namespace kewa::store::detail
