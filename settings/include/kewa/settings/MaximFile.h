#pragma once
#include "kewa/settings/IniFile.h"

namespace kewa::settings {

// The maxim file of the install folder: the maxims of the three categories in sections
// "a", "b" and "c" (keys "a0", "a1", ...; "o" marks an empty place), their counts
// ("aa", "bb", "cc"), and the maxim box's looks and the preview text in section "d".
namespace maxims {

inline const QString kEmptyPlace = QStringLiteral("o");
inline const QString kLooks = QStringLiteral("d");
inline const QString kPreviewKey = QStringLiteral("dd");

// The category of a name in the category list ("人生格言" → "a"), else a null text.
QString categoryOf(const QString& name);

// Packs each category's maxims into the places 0 to count − 1 and writes the counts.
// A section is scanned until ten places in all have read as empty; maxims beyond are
// left where they are. The file is read once and replaced once. Returns the empty text,
// or why the file could not be replaced (it is then left as it was).
QString tidyUp(IniFile& file);

// The maxim box's looks with their defaults; colours as stored, 0x00BBGGRR numbers.
struct BoxLooks {
    QString fontName;
    int fontSize = 14; // points
    int fontColour = 0;
    int outerFrame = 0; // "color1"
    int innerFrame = 0; // "color2"
    int gap = 0;        // "color3"
};
BoxLooks readLooks(const IniFile& file);

} // namespace maxims
} // namespace kewa::settings
