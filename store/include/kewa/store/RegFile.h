#pragma once
#include "kewa/store/Registry.h"

#include <QList>
#include <QString>

namespace kewa::store {

inline const QString kRegRoot = QStringLiteral("HKEY_LOCAL_MACHINE");

// Windows .reg text of one key: "xxsj"=dword:00000003, "cxm"="...", "sc"=hex:...
// Texts holding control characters are written as hex(1) (UTF-16LE), as regedit does.
QString formatRegFile(const QString& key, const QList<Registry::RawValue>& values);

// Largest .reg file the store tool reads; a whole store's dump is a few kilobytes.
inline constexpr qint64 kMaxRegFileBytes = 1024 * 1024;

// The text of a .reg file: UTF-16LE after its byte-order mark, else UTF-8; a file that is
// not valid UTF-8 is read as GB18030 (REGEDIT4 files from Chinese Windows), and one that is
// neither throws StoreError naming the first line that cannot be read.
QString decodeRegFile(const QByteArray& bytes);

// Parses .reg text. Every value must belong to `key`, and the values the programs know
// must keep their kinds (see valueProblem). Throws StoreError naming the line and the
// fault; nothing is returned half-parsed.
QList<Registry::RawValue> parseRegFile(const QString& content, const QString& key);

} // namespace kewa::store
