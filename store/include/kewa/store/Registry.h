#pragma once
#include "kewa/store/StoreError.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>


namespace kewa::store {
namespace detail {
struct Connection;
}

// Registry value types, numbered as the .reg format numbers them.
enum class ValueKind { Text = 1, Binary = 3, Dword = 4 };

// The settings store: one SQLite file holding registry-like keys and values.
//
// Usage mirrors a registry handle: construct, openKey(), reads and writes, closeKey().
// Everything between openKey() and closeKey() is one transaction, so a group of writes
// reaches the file whole or not at all. closeKey() runs from the destructor too, so the
// group ends on every path; writes made before a failed step are kept, as a registry
// would keep them.
class Registry {
public:
    static constexpr const char* kDefaultKey = "\\SOFTWARE\\Varnel";

    explicit Registry(QString path);
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // Opens (creating) the key. False when the store cannot be opened or written;
    // lastError() then names the file and the reason. Without canCreate a store that does
    // not exist yet stays so (no file, no folder): false with "no settings store at '<path>'".
    bool openKey(const QString& key = QString::fromLatin1(kDefaultKey), bool canCreate = true);
    void closeKey();
    // Ends the group discarding its writes: for callers that need all or nothing.
    void abandonKey();
    bool isOpen() const { return m_open; }
    // The open group created the store. Its writes are the first any process sees, so a
    // group that fills the store leaves no moment in which it exists half filled.
    bool createdStore() const { return m_createdStore; }
    const QString& lastError() const { return m_lastError; }
    const QString& path() const { return m_path; }

    // Reads: a missing text is empty; a missing or wrong-typed integer, flag or
    // date-time throws StoreError "Failed to get data for '<name>'".
    QString readString(const QString& name);
    qint32 readInteger(const QString& name);
    bool readBool(const QString& name);
    double readDateTime(const QString& name);

    // Writes replace value and type; a failure throws "Failed to set data for '<name>'".
    void writeString(const QString& name, const QString& value);
    void writeInteger(const QString& name, qint32 value);
    void writeBool(const QString& name, bool value);
    void writeDateTime(const QString& name, double days);

    // Raw access for the store tool.
    struct RawValue {
        QString name;
        ValueKind kind;
        QByteArray data; // text: UTF-8; dword: 4 bytes little-endian; binary: bytes
    };
    bool valueExists(const QString& name);
    std::optional<RawValue> readRaw(const QString& name);
    void writeRaw(const RawValue& value);
    QList<RawValue> allValues(); // in the order the values were first written

    // The stored byte forms of the numeric kinds (little-endian).
    static QByteArray dwordData(qint32 value);
    static qint32 dwordValue(const QByteArray& data);
    static QByteArray dateTimeData(double days);
    static double dateTimeValue(const QByteArray& data);

private:
    bool ensureConnection(bool mayCreate);
    void returnConnection();
    bool prepareTable(bool canCreate);
    std::optional<RawValue> lookup(const QString& name);
    void store(const QString& name, ValueKind kind, const QByteArray& data);

    QString m_path;
    QString m_key;
    detail::Connection* m_connection = nullptr; // lent by the thread's pool while a group is open
    bool m_open = false;
    bool m_createdStore = false;
    QString m_lastError;
};

} // namespace kewa::store
