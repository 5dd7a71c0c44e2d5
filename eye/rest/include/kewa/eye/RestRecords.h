#pragma once
#include "kewa/eye/RestSettings.h"
#include "kewa/store/Registry.h"

#include <QDateTime>

#include <optional>

namespace kewa::eye {

// The end of a complete rest: CompleteRests one higher, then "zduan" false, "tczt" "3",
// the deposit "完整休息..分钟" with its stamp, "chg". Returns the store's message when a
// step fails; the steps after it are not written.
std::optional<QString> writeCompletionRecord(store::Registry& registry, RestSettings& settings,
                                             const QDateTime& correctedNow);

// The exit with the password: "tczt" "2", "zduan" false, the deposit "休息中退出" with its
// stamp, and our mark that the password has ended a rest. "chg" is not touched.
std::optional<QString> writePasswordExitRecord(store::Registry& registry, const QDateTime& correctedNow);

// Whether a rest has ever been ended with the password; a store without the mark says no.
bool passwordExitUsed(store::Registry& registry);

} // namespace kewa::eye
