#pragma once
#include <QString>
#include <stdexcept>

namespace kewa::store {

// Every failure of the store layer carries the text the user sees, already worded.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// A number text that is not a decimal integer (or does not fit 32 bits).
class ConversionError : public StoreError {
public:
    using StoreError::StoreError;
};

} // namespace kewa::store
