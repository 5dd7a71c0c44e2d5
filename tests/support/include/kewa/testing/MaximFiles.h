#pragma once
#include <QString>

#include <array>

namespace kewa::testing {

// The maxim at a place of a large maxim file: a Chinese text naming its place, so a
// reader shows which place it took.
QString numberedMaxim(const QString& section, int place);

// Writes a maxim file holding counts[0], [1], [2] numbered maxims in sections "a", "b"
// and "c", from place `firstPlace` on, with the counts "aa", "bb", "cc" only when
// `withCounts`, and the box's looks in section "d". Returns false when it cannot.
bool writeNumberedMaximFile(const QString& path, const std::array<int, 3>& counts, int firstPlace = 0,
                            bool withCounts = true);

} // namespace kewa::testing
