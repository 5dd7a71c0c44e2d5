#pragma once
#include "kewa/store/StoreError.h"

#include <QString>

namespace kewa::store {

constexpr qint64 kPasswordOffset = 462831;

// Strict decimal conversion as the store layer does it: optional sign, digits, and a
// value inside signed 32 bits. Anything else throws ConversionError
// "'<text>' is not a valid integer value".
qint32 parseInteger(const QString& text);

// Encoded form stored in "mima": the typed password plus the offset, as decimal text.
// Throws ConversionError for a non-decimal password and PasswordRangeError when the
// encoded value would not fit a signed 32-bit integer (it is never wrapped).
QString encodePassword(const QString& typed);

// The password in use: "mima" minus the offset, as decimal text (leading zeros of the
// typed password are therefore gone). Throws ConversionError for a non-decimal "mima" and
// PasswordRangeError for one whose password could not be encoded again.
QString decodePassword(const QString& mima);

class PasswordRangeError : public StoreError {
public:
    using StoreError::StoreError;
};

} // namespace kewa::store
