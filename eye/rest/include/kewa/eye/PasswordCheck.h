#pragma once
#include <QString>

namespace kewa::eye {

struct PasswordVerdict {
    enum class Kind { Refused, Matched, NotMatched };
    Kind kind;
    QString refusal; // the message shown in the box when refused

    bool operator==(const PasswordVerdict&) const = default;
};

// The password box's test of its whole text. An interrupted previous rest refuses before
// the rest-then-work agreement does; otherwise the text must equal the password exactly.
PasswordVerdict checkPassword(bool wasInterrupted, bool restThenWork, const QString& minutesNumeral,
                              const QString& typed, const QString& exitPassword);

} // namespace kewa::eye
