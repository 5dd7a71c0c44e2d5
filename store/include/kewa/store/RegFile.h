#pragma once
#include "kewa/store/Registry.h"

#include <QList>
#include <QString>

namespace kewa::store {

inline const QString kRegRoot = QStringLiteral("HKEY_LOCAL_MACHINE");

// Windows .reg text of one key: "xxsj"=dword:00000003, "cxm"="...", "sc"=hex:...
// Texts holding control characters are written as hex(1) (UTF-16LE), as regedit does.
QString formatRegFile(const QString& key, const QList<Registry::RawValue>& values);

// Parses .reg text. Every value must belong to `key`. Throws StoreError naming the line
// and the fault; nothing is returned half-parsed.
QList<Registry::RawValue> parseRegFile(const QString& content, const QString& key);

} // namespace kewa::store
