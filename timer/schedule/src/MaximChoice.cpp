/*
 * Chooses one maxim among the enabled categories from a draw number, and works out how many maxims
 * each section of the maxim file holds. kSections ties array positions 0, 1 and 2 to sections a, b
 * and c for both functions.
 */
#include "kewa/timer/MaximChoice.h"

#include "kewa/settings/IniContent.h"
#include "kewa/settings/MaximFile.h"

namespace kewa::timer {
namespace {

const std::array<QString, 3> kSections = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};

} // namespace

std::optional<MaximPlace> chooseMaxim(int categories, const MaximCounts& counts, quint32 draw)
{
    qint64 total = 0;
    for (int i = 0; i < 3; ++i) {
        if (categories & (1 << i))
            total += std::max(counts[i], 0);
    }
    if (total == 0)
        return std::nullopt;
    // Example: categories 5 (a and c), counts {3, 9, 2}, draw 9 gives a total of 5 and an index of
    // 4. That is past a's 3, leaving 1, and b is skipped, so the result is c, place 1. Negative
    // counts weigh as zero.
    qint64 index = qint64(draw % quint64(total));
    for (int i = 0; i < 3; ++i) {
        if (!(categories & (1 << i)))
            continue;
        const int count = std::max(counts[i], 0);
        if (index < count)
            return MaximPlace{kSections[i], int(index)};
        index -= count;
    }
    return std::nullopt;
}

MaximCounts maximCounts(const settings::IniContent& file)
{
    MaximCounts counts{};
    for (int i = 0; i < 3; ++i) {
        const QString& section = kSections[i];
        // -1 marks a missing count. Places are numbered from 0, so the count found by scanning
        // equals the number of the first empty place.
        int count = file.integer(section, section + section, -1);
        if (count < 0) {
            // Ends at the file's last maxim at the latest.
            count = 0;
            for (;;) {
                const QString maxim = file.string(section, section + QString::number(count));
                if (maxim.isEmpty() || maxim == settings::maxims::kEmptyPlace)
                    break;
                ++count;
            }
        }
        counts[i] = count;
    }
    return counts;
}

} // namespace kewa::timer
