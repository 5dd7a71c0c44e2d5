#pragma once
#include <QString>

#include <array>
#include <optional>

namespace kewa::settings {
class IniContent;
}

namespace kewa::timer {

// One maxim's place in the maxim file: section "a", "b" or "c" and its number there.
struct MaximPlace {
    QString section;
    int number = 0;
    bool operator==(const MaximPlace&) const = default;
};

// How many maxims each category holds: "a", "b", "c".
using MaximCounts = std::array<int, 3>;

// The maxims of the chosen categories ("mrtxs": 1 "a", 2 "b", 4 "c") taken as one list in
// the order a, b, c; `draw` picks one of it (a random number, or the running position
// when in order), wrapping round. None when the categories hold no maxim.
std::optional<MaximPlace> chooseMaxim(int categories, const MaximCounts& counts, quint32 draw);

// The counts the settings program writes ("aa", "bb", "cc"); where one is missing, the
// maxims found from place 0 on until the first empty place.
MaximCounts maximCounts(const settings::IniContent& file);

} // namespace kewa::timer
