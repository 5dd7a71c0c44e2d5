#pragma once
#include "kewa/store/Registry.h"

#include <QTemporaryDir>

#include <functional>

namespace kewa::testing {

// A real store file in a fresh temporary folder, filled with the installation values.
class TempStore {
public:
    explicit TempStore(bool installed = true);
    QString path() const { return m_dir.filePath(QStringLiteral("store.sqlite")); }
    QString folder() const { return m_dir.path(); }

    // One group on the store; throws on failure so tests see the store's message.
    void write(const std::function<void(store::Registry&)>& group) const;
    QString text(const QString& name) const;
    qint32 integer(const QString& name) const;
    bool flag(const QString& name) const;
    double dateTime(const QString& name) const;
    bool exists(const QString& name) const;
    void remove(const QString& name) const; // for stores that lack a value

private:
    QTemporaryDir m_dir;
};

} // namespace kewa::testing
