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
// Throws ConversionError for a non-decimal password and PasswordRangeError for a whole
// number that, encoded, would not fit a signed 32-bit integer (it is never wrapped).
QString encodePassword(const QString& typed);

// "mima" minus the offset, for any integer the store holds. Throws ConversionError for a
// non-decimal "mima".
qint64 storedPasswordNumber(const QString& mima);

// The password in use: "mima" minus the offset, as decimal text (leading zeros of the
// typed password are therefore gone). Throws ConversionError for a non-decimal "mima" and
// PasswordRangeError for one whose password could not be encoded again.
QString decodePassword(const QString& mima);

// A whole number, but one outside what a password can be; a kind of conversion error.
class PasswordRangeError : public ConversionError {
public:
    using ConversionError::ConversionError;
};

} // namespace kewa::store
