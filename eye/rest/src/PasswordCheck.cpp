/*
 * Decides what a typed exit password yields. The two refusal flags are checked first, in a fixed
 * order, and the text is compared only when both are clear.
 */
#include "kewa/eye/PasswordCheck.h"

#include "kewa/eye/RestTexts.h"

namespace kewa::eye {

PasswordVerdict checkPassword(bool wasInterrupted, bool restThenWork, const QString& minutesNumeral,
                              const QString& typed, const QString& exitPassword)
{
    using Kind = PasswordVerdict::Kind;
    // An interruption refuses even when restThenWork is also set, so its message is the one shown.
    if (wasInterrupted)
        return {Kind::Refused, texts::kRefusedAfterInterruption};
    if (restThenWork)
        return {Kind::Refused, texts::refusedRestThenWork(minutesNumeral)};
    // The comparison is exact and case-sensitive, and neither a match nor a mismatch carries a
    // message.
    return {typed == exitPassword ? Kind::Matched : Kind::NotMatched, {}};
}

} // namespace kewa::eye
