#include "kewa/store/Registry.h"

#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kewa::store {
namespace {

constexpr int kBusyTimeoutMs = 10000;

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
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            m_stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return m_stmt; }
    explicit operator bool() const { return m_stmt != nullptr; }

    void bindText(int index, const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    void bindBlob(int index, const QByteArray& data)
    {
        sqlite3_bind_blob(m_stmt, index, data.constData(), int(data.size()), SQLITE_TRANSIENT);
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

QByteArray columnBlob(sqlite3_stmt* stmt, int column)
{
    const void* data = sqlite3_column_blob(stmt, column);
    const int size = sqlite3_column_bytes(stmt, column);
    return QByteArray(static_cast<const char*>(data), size);
}

bool isKnownKind(int kind)
{
    return kind == int(ValueKind::Text) || kind == int(ValueKind::Binary) || kind == int(ValueKind::Dword);
}

} // namespace

Registry::Registry(QString path) : m_path(std::move(path)) {}

Registry::~Registry()
{
    closeKey();
    sqlite3_close_v2(m_db);
}

void Registry::fail(const QString& reason)
{
    m_lastError = QStringLiteral("Cannot open the settings store '%1': %2").arg(m_path, reason);
}

bool Registry::ensureConnection()
{
    if (m_db)
        return true;
    const QFileInfo info(m_path);
    if (info.isDir()) {
        fail(QStringLiteral("it is a folder"));
        return false;
    }
    if (!QDir().mkpath(info.absolutePath())) {
        fail(QStringLiteral("the folder '%1' cannot be created").arg(info.absolutePath()));
        return false;
    }
    // The store holds the password: create it for its owner alone before SQLite opens it
    // (SQLite gives its journal files the same mode).
    const QByteArray nativePath = QFile::encodeName(m_path);
    if (info.exists() && ::access(nativePath.constData(), R_OK | W_OK) != 0) {
        fail(QStringLiteral("the file is read-only"));
        return false;
    }
    const int fd = ::open(nativePath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        fail(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    ::close(fd);

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(nativePath.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        fail(QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory"));
        sqlite3_close_v2(db);
        return false;
    }
    if (sqlite3_db_readonly(db, "main") == 1) {
        fail(QStringLiteral("the file is read-only"));
        sqlite3_close_v2(db);
        return false;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS registry_value ("
        " key TEXT NOT NULL COLLATE NOCASE,"
        " name TEXT NOT NULL COLLATE NOCASE,"
        " kind INTEGER NOT NULL,"
        " data BLOB NOT NULL,"
        " PRIMARY KEY (key, name));";
    char* error = nullptr;
    if (sqlite3_exec(db, setup, nullptr, nullptr, &error) != SQLITE_OK) {
        fail(QString::fromUtf8(error ? error : sqlite3_errmsg(db)));
        sqlite3_free(error);
        sqlite3_close_v2(db);
        return false;
    }
    m_db = db;
    return true;
}

bool Registry::openKey(const QString& key, bool /*canCreate*/)
{
    closeKey();
    m_lastError.clear();
    if (!ensureConnection())
        return false;
    // IMMEDIATE takes the write lock up front: a group that reads and then writes
    // (a counter) cannot lose its update to another process in between.
    char* error = nullptr;
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, &error) != SQLITE_OK) {
        fail(QString::fromUtf8(error ? error : sqlite3_errmsg(m_db)));
        sqlite3_free(error);
        return false;
    }
    m_key = key;
    m_open = true;
    return true;
}

void Registry::closeKey()
{
    if (!m_open)
        return;
    m_open = false;
    if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        m_lastError = QStringLiteral("Cannot write the settings store '%1': %2")
                          .arg(m_path, QString::fromUtf8(sqlite3_errmsg(m_db)));
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void Registry::abandonKey()
{
    if (!m_open)
        return;
    m_open = false;
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

std::optional<Registry::RawValue> Registry::lookup(const QString& name)
{
    if (!m_open)
        return std::nullopt;
    Statement stmt(m_db, "SELECT name, kind, data FROM registry_value WHERE key = ?1 AND name = ?2");
    if (!stmt)
        return std::nullopt;
    stmt.bindText(1, m_key);
    stmt.bindText(2, name);
    if (sqlite3_step(stmt.get()) != SQLITE_ROW)
        return std::nullopt;
    const int kind = sqlite3_column_int(stmt.get(), 1);
    if (!isKnownKind(kind))
        return std::nullopt;
    return RawValue{QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0))),
                    ValueKind(kind), columnBlob(stmt.get(), 2)};
}

void Registry::store(const QString& name, ValueKind kind, const QByteArray& data)
{
    if (!m_open)
        throw StoreError(failedSet(name));
    Statement stmt(m_db,
                   "INSERT INTO registry_value (key, name, kind, data) VALUES (?1, ?2, ?3, ?4)"
                   " ON CONFLICT (key, name) DO UPDATE SET kind = excluded.kind, data = excluded.data");
    if (!stmt)
        throw StoreError(failedSet(name));
    stmt.bindText(1, m_key);
    stmt.bindText(2, name);
    sqlite3_bind_int(stmt.get(), 3, int(kind));
    stmt.bindBlob(4, data);
    if (sqlite3_step(stmt.get()) != SQLITE_DONE)
        throw StoreError(failedSet(name));
}

QString Registry::readString(const QString& name)
{
    const auto value = lookup(name);
    if (!value)
        return {};
    if (value->kind != ValueKind::Text)
        throw StoreError(failedGet(name));
    return QString::fromUtf8(value->data);
}

QByteArray Registry::dwordData(qint32 value)
{
    const quint32 v = quint32(value);
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((v >> (8 * i)) & 0xFF);
    return bytes;
}

qint32 Registry::dwordValue(const QByteArray& data)
{
    quint32 v = 0;
    for (int i = 0; i < 4 && i < data.size(); ++i)
        v |= quint32(quint8(data[i])) << (8 * i);
    return qint32(v);
}

QByteArray Registry::dateTimeData(double days)
{
    quint64 bits = 0;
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
    return lookup(name).has_value();
}

std::optional<Registry::RawValue> Registry::readRaw(const QString& name)
{
    return lookup(name);
}

void Registry::writeRaw(const RawValue& value)
{
    store(value.name, value.kind, value.data);
}

QList<Registry::RawValue> Registry::allValues()
{
    QList<RawValue> values;
    if (!m_open)
        return values;
    Statement stmt(m_db, "SELECT name, kind, data FROM registry_value WHERE key = ?1 ORDER BY rowid");
    if (!stmt)
        return values;
    stmt.bindText(1, m_key);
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
