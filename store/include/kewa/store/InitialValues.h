#pragma once
#include "kewa/store/Registry.h"

#include <QList>
#include <QVariant>

namespace kewa::store {

// The rest-exit password of a fresh installation, as typed.
inline const QString kInitialPassword = QStringLiteral("580742");

// Every value a fresh installation holds, in the order a dump lists them.
struct InitialValue {
    QString name;
    ValueKind kind;
    bool isFlag; // a Dword that holds 0 or 1
    QVariant value; // QString, qint32 or double (day count)
};

// The file slots name the pictures and pieces bundled in the install folder, relative to
// it ("pictures/3.jpg", see resolveInstalledPath), so every installation finds its own:
// slots 1 to 9 the nine bundled files, slot 0, the first-rest file, the same as slot 1.
QList<InitialValue> initialValues();

// Writes every missing value (never overwrites) in one group; returns how many it added.
// Throws StoreError when the store cannot be opened or written.
int installInitialValues(Registry& registry);

// The same within a group the caller has opened; throws StoreError when a write fails.
int addMissingInitialValues(Registry& openRegistry);

} // namespace kewa::store
