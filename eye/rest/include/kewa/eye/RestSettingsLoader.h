#pragma once
#include "kewa/eye/RestSettings.h"
#include "kewa/platform/OwnerName.h"
#include "kewa/store/Registry.h"

#include <optional>

namespace kewa::eye {

// "三" .. "八" for 3 .. 8 minutes, empty for any other count.
QString minutesNumeral(int minutes);

// The rest length in minutes for the stored "xxsj": as stored from 1 minute to an hour
// (outside 3 to 8 without a numeral), else the nearest end of the settings program's
// range, 3 or 8 minutes.
constexpr int kShortestRestMinutes = 1;
constexpr int kLongestRestMinutes = 60;
int restMinutes(qint32 stored);

// Fills `settings` from the store in the fixed order, counting this run in "zhen" and
// marking the rest as under way in "zduan". On the first failure loading stops: the
// fields not reached keep their initial values and the store's message is returned for
// the error box. The registry's group is closed on every path.
std::optional<QString> loadRestSettings(store::Registry& registry, const platform::OwnerName& owner,
                                        RestSettings& settings);

} // namespace kewa::eye
