/*
 * Keeps named values in an SQLite table, one row per key and name, each with a kind number and raw
 * bytes. openKey borrows a connection and starts a write transaction. Reads and writes then work
 * inside that group until closeKey commits it or abandonKey rolls it back; both return the
 * connection. Typed accessors store integers as four little-endian bytes and day counts as eight,
 * and check kind and size when reading. Open and commit errors go to lastError(), while failed
 * writes and most failed reads throw StoreError.
 */
#include "kewa/store/Registry.h"

#include "Connection.h"

#include <sqlite3.h>

#include <cstring>

namespace kewa::store {
namespace {

QString failedGet(const QString& name)
{
    return QStringLiteral("Failed to get data for '%1'").arg(name);
}

QString failedSet(const QString& name)
{
    return QStringLiteral("Failed to set data for '%1'").arg(name);
}

// Prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql)
    {
        // On failure the pointer is set back to null, so operator bool reports it and the
        // destructor finalizes null, which SQLite ignores.
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            m_stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return m_stmt; }
    explicit operator bool() const { return m_stmt != nullptr; }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

void bindText(sqlite3_stmt* stmt, int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes. This is needed because utf8 is destroyed when
    // this function returns, while the binding lasts until the next bind.
    sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

QByteArray columnBlob(sqlite3_stmt* stmt, int column)
{
    // For an empty blob the pointer can be null; with size 0 that still gives an empty QByteArray.
    const void* data = sqlite3_column_blob(stmt, column);
    const int size = sqlite3_column_bytes(stmt, column);
    return QByteArray(static_cast<const char*>(data), size);
}

bool isKnownKind(int kind)
{
    // lookup and allValues skip rows with any other kind number, as if they were absent.
    return kind == int(ValueKind::Text) || kind == int(ValueKind::Binary) || kind == int(ValueKind::Dword);
}

} // namespace

Registry::Registry(QString path) : m_path(std::move(path)) {}

Registry::~Registry()
{
    closeKey();
}

bool Registry::ensureConnection(bool mayCreate)
{
    if (m_connection)
        return true;
    m_connection = detail::acquireConnection(m_path, mayCreate, m_lastError);
    return m_connection != nullptr;
}

// Lent for one group only, so every Registry of a thread shares one connection.
void Registry::returnConnection()
{
    detail::releaseConnection(m_connection);
    m_connection = nullptr;
}

bool Registry::openKey(const QString& key, bool canCreate)
{
    // Any group still open on this object is committed before the new one starts.
    closeKey();
    m_lastError.clear();
    m_createdStore = false;
    if (!ensureConnection(canCreate))
        return false;
    // IMMEDIATE takes the write lock up front: a group that reads and then writes
    // (a counter) cannot lose its update to another process in between.
    char* error = nullptr;
    if (sqlite3_exec(m_connection->db, "BEGIN IMMEDIATE", nullptr, nullptr, &error) != SQLITE_OK) {
        m_lastError = QStringLiteral("Cannot open the settings store '%1': %2")
                          .arg(m_path, QString::fromUtf8(error ? error : sqlite3_errmsg(m_connection->db)));
        sqlite3_free(error);
        // The connection goes back at once, so another group of the thread can use it. The error
        // text from sqlite3_exec was copied above and is freed here.
        returnConnection();
        return false;
    }
    if (!prepareTable(canCreate)) {
        sqlite3_exec(m_connection->db, "ROLLBACK", nullptr, nullptr, nullptr);
        returnConnection();
        return false;
    }
    // m_key is set only on success, and every lookup and store binds it, so each row this group
    // touches belongs to this key.
    m_key = key;
    m_open = true;
    return true;
}

// Inside the group's write lock, so of several processes opening a new store exactly
// one finds the table missing and creates it.
bool Registry::prepareTable(bool canCreate)
{
    // Cached per connection once a commit has shown that the table exists, which skips the schema
    // query on later groups.
    if (m_connection->hasTable)
        return true;
    const std::optional<bool> present = detail::hasStoreTable(m_connection->db);
    if (!present) {
        m_lastError = QStringLiteral("Cannot open the settings store '%1': %2")
                          .arg(m_path, QString::fromUtf8(sqlite3_errmsg(m_connection->db)));
        return false;
    }
    if (*present) {
        m_connection->hasTable = true;
        return true;
    }
    if (!canCreate) {
        m_lastError = detail::noStoreMessage(m_path);
        return false;
    }
    if (!detail::createStoreTable(m_connection->db)) {
        m_lastError = QStringLiteral("Cannot write the settings store '%1': %2")
                          .arg(m_path, QString::fromUtf8(sqlite3_errmsg(m_connection->db)));
        return false;
    }
    // hasTable is not set yet: the CREATE belongs to this transaction and a rollback would undo
    // it, so closeKey sets it only after COMMIT succeeds.
    m_createdStore = true;
    return true;
}

void Registry::closeKey()
{
    if (!m_open)
        return;
    // Cleared first, so a second closeKey, or the destructor, never commits again.
    m_open = false;
    if (sqlite3_exec(m_connection->db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        m_lastError = QStringLiteral("Cannot write the settings store '%1': %2")
                          .arg(m_path, QString::fromUtf8(sqlite3_errmsg(m_connection->db)));
        // The rollback ends the failed transaction, so the connection goes back with nothing
        // pending. The error stays in m_lastError until the next openKey.
        sqlite3_exec(m_connection->db, "ROLLBACK", nullptr, nullptr, nullptr);
    } else if (m_createdStore) {
        m_connection->hasTable = true;
    }
    returnConnection();
}

void Registry::abandonKey()
{
    if (!m_open)
        return;
    m_open = false;
    // Discards every write of the group, including a table created in it, so hasTable stays unset.
    sqlite3_exec(m_connection->db, "ROLLBACK", nullptr, nullptr, nullptr);
    returnConnection();
}

std::optional<Registry::RawValue> Registry::lookup(const QString& name)
{
    if (!m_open)
        return std::nullopt;
    // Prepared once per connection and kept in its select slot. A closed group or a failed prepare
    // reads as a missing value.
    sqlite3_stmt* stmt = detail::preparedStatement(*m_connection, &detail::Connection::select, "SELECT name, kind, data FROM registry_value WHERE key = ?1 AND name = ?2");
    if (!stmt)
        return std::nullopt;
    bindText(stmt, 1, m_key);
    bindText(stmt, 2, name);
    std::optional<RawValue> found;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        const int kind = sqlite3_column_int(stmt, 1);
        if (isKnownKind(kind))
            found = RawValue{QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))),
                             ValueKind(kind), columnBlob(stmt, 2)};
    }
    sqlite3_reset(stmt);
    return found;
}

void Registry::store(const QString& name, ValueKind kind, const QByteArray& data)
{
    if (!m_open)
        throw StoreError(failedSet(name));
    // The upsert updates an existing row in place and keeps its rowid, so rewriting a value does
    // not move it in allValues' order.
    sqlite3_stmt* stmt = detail::preparedStatement(*m_connection, &detail::Connection::upsert,
                                "INSERT INTO registry_value (key, name, kind, data) VALUES (?1, ?2, ?3, ?4)"
                                " ON CONFLICT (key, name) DO UPDATE SET kind = excluded.kind, data = excluded.data");
    if (!stmt)
        throw StoreError(failedSet(name));
    bindText(stmt, 1, m_key);
    bindText(stmt, 2, name);
    sqlite3_bind_int(stmt, 3, int(kind));
    sqlite3_bind_blob(stmt, 4, data.constData(), int(data.size()), SQLITE_TRANSIENT);
    const int result = sqlite3_step(stmt);
    // Reset before the check, so the cached statement is ready again even after a failed step.
    sqlite3_reset(stmt);
    if (result != SQLITE_DONE)
        throw StoreError(failedSet(name));
}

QString Registry::readString(const QString& name)
{
    const auto value = lookup(name);
    // A missing value reads as empty text, just like a stored empty string; only a value of
    // another kind throws.
    if (!value)
        return {};
    if (value->kind != ValueKind::Text)
        throw StoreError(failedGet(name));
    return QString::fromUtf8(value->data);
}

QByteArray Registry::dwordData(qint32 value)
{
    // Little-endian: 258 becomes bytes 02 01 00 00, and -1 becomes ff ff ff ff.
    const quint32 v = quint32(value);
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((v >> (8 * i)) & 0xFF);
    return bytes;
}

qint32 Registry::dwordValue(const QByteArray& data)
{
    quint32 v = 0;
    // Reads at most four bytes, low byte first; with fewer bytes the high ones stay zero, so bytes
    // 02 01 give 258.
    for (int i = 0; i < 4 && i < data.size(); ++i)
        v |= quint32(quint8(data[i])) << (8 * i);
    return qint32(v);
}

QByteArray Registry::dateTimeData(double days)
{
    quint64 bits = 0;
    // The double's bit pattern, low byte first: 1.0 becomes 00 00 00 00 00 00 f0 3f.
    std::memcpy(&bits, &days, sizeof days);
    QByteArray bytes(8, '\0');
    for (int i = 0; i < 8; ++i)
        bytes[i] = char((bits >> (8 * i)) & 0xFF);
    return bytes;
}

double Registry::dateTimeValue(const QByteArray& data)
{
    quint64 bits = 0;
    for (int i = 0; i < 8 && i < data.size(); ++i)
        bits |= quint64(quint8(data[i])) << (8 * i);
    double days = 0;
    static_assert(sizeof days == sizeof bits);
    std::memcpy(&days, &bits, sizeof days);
    return days;
}

qint32 Registry::readInteger(const QString& name)
{
    const auto value = lookup(name);
    // Unlike readString, a missing value throws, and the data must be exactly four bytes.
    if (!value || value->kind != ValueKind::Dword || value->data.size() != 4)
        throw StoreError(failedGet(name));
    return dwordValue(value->data);
}

bool Registry::readBool(const QString& name)
{
    return readInteger(name) != 0;
}

double Registry::readDateTime(const QString& name)
{
    const auto value = lookup(name);
    if (!value || value->kind != ValueKind::Binary || value->data.size() != 8)
        throw StoreError(failedGet(name));
    return dateTimeValue(value->data);
}

void Registry::writeString(const QString& name, const QString& value)
{
    store(name, ValueKind::Text, value.toUtf8());
}

void Registry::writeInteger(const QString& name, qint32 value)
{
    store(name, ValueKind::Dword, dwordData(value));
}

void Registry::writeBool(const QString& name, bool value)
{
    writeInteger(name, value ? 1 : 0);
}

void Registry::writeDateTime(const QString& name, double days)
{
    store(name, ValueKind::Binary, dateTimeData(days));
}

bool Registry::valueExists(const QString& name)
{
    // Also false when the group is closed or the row has an unknown kind, since lookup treats both
    // as absence.
    return lookup(name).has_value();
}

std::optional<Registry::RawValue> Registry::readRaw(const QString& name)
{
    return lookup(name);
}

void Registry::writeRaw(const RawValue& value)
{
    // Writes the kind and bytes as given, without the size checks the typed readers apply.
    store(value.name, value.kind, value.data);
}

QList<Registry::RawValue> Registry::allValues()
{
    QList<RawValue> values;
    if (!m_open)
        return values;
    // A one-off statement, finalized on return; rowid order is kept because upserts do not change
    // a row's rowid.
    Statement stmt(m_connection->db, "SELECT name, kind, data FROM registry_value WHERE key = ?1 ORDER BY rowid");
    if (!stmt)
        return values;
    bindText(stmt.get(), 1, m_key);
    // The loop ends at the first step that yields no row, whether at the end or on an error.
    while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
        const int kind = sqlite3_column_int(stmt.get(), 1);
        if (!isKnownKind(kind))
            continue;
        values.append({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0))),
                       ValueKind(kind), columnBlob(stmt.get(), 2)});
    }
    return values;
}

} // namespace kewa::store
