#pragma once
#include "kewa/store/Registry.h"

#include <optional>

namespace kewa::store {

// Why a value cannot stand under its name, or nothing when it can: a name the programs
// know must keep its kind (a date-time exactly 8 bytes, a flag 0 or 1), since a value of
// another kind stops every program that reads it. Names holding control characters are
// refused, since a .reg file cannot carry them. Other names may hold any kind.
std::optional<QString> valueProblem(const Registry::RawValue& value);

// Whether text holds a C0 control character or DEL, which a .reg file's quoted text cannot carry.
bool hasControlCharacters(const QString& text);

// Largest text or binary value the store tool takes; stored values are paths and short texts.
inline constexpr qsizetype kMaxValueBytes = 64 * 1024;

} // namespace kewa::store
