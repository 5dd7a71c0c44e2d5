#include "kewa/testing/TempStore.h"

#include "kewa/store/InitialValues.h"

#include <sqlite3.h>

namespace kewa::testing {

using store::Registry;

TempStore::TempStore(bool installed)
{
    if (installed) {
        // Installed from the temporary folder, which holds none of the bundled pictures and
        // pieces: the file slots name files that do not exist unless a test writes its own.
        Registry registry(path());
        store::installInitialValues(registry);
    }
}

void TempStore::write(const std::function<void(Registry&)>& group) const
{
    Registry registry(path());
    if (!registry.openKey())
        throw store::StoreError(registry.lastError());
    group(registry);
    registry.closeKey();
}

namespace {
template <typename T>
T readOne(const QString& path, const std::function<T(Registry&)>& read)
{
    Registry registry(path);
    if (!registry.openKey())
        throw store::StoreError(registry.lastError());
    return read(registry);
}
} // namespace

QString TempStore::text(const QString& name) const
{
    return readOne<QString>(path(), [&](Registry& r) { return r.readString(name); });
}

qint32 TempStore::integer(const QString& name) const
{
    return readOne<qint32>(path(), [&](Registry& r) { return r.readInteger(name); });
}

bool TempStore::flag(const QString& name) const
{
    return readOne<bool>(path(), [&](Registry& r) { return r.readBool(name); });
}

double TempStore::dateTime(const QString& name) const
{
    return readOne<double>(path(), [&](Registry& r) { return r.readDateTime(name); });
}

bool TempStore::exists(const QString& name) const
{
    return readOne<bool>(path(), [&](Registry& r) { return r.valueExists(name); });
}

void TempStore::remove(const QString& name) const
{
    // The store's own interface never deletes; a test reaches under it.
    sqlite3* db = nullptr;
    sqlite3_open(path().toUtf8().constData(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "DELETE FROM registry_value WHERE name = ?1 COLLATE NOCASE", -1, &stmt, nullptr);
    const QByteArray utf8 = name.toUtf8();
    sqlite3_bind_text(stmt, 1, utf8.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

} // namespace kewa::testing
