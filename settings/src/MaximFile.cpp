/*
 * Works with the maxims INI file: it maps category names to their section letters, packs each
 * section's numbered maxims so no empty places lie between them, and reads the box appearance
 * settings with defaults.
 */
#include "kewa/settings/MaximFile.h"

namespace kewa::settings::maxims {

QString categoryOf(const QString& name)
{
    if (name == QStringLiteral("人生格言"))
        return QStringLiteral("a");
    if (name == QStringLiteral("健康警句"))
        return QStringLiteral("b");
    if (name == QStringLiteral("休闲禅语"))
        return QStringLiteral("c");
    // Any other name gives a null text.
    return {};
}

QString tidyUp(IniFile& file)
{
    // Packed in memory and written once: a file of any size is read once, and the file
    // holds either the old places or the packed ones, never a half-packed section.
    IniContent content = file.read();
    for (const QString& section : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
        int place = 0;
        int absent = 0;
        int hole = -1;
        // absent counts every empty place met, not just consecutive ones. Example: a0 set, a1
        // empty, a2 set, a3 onward empty: a2 moves to a1, the tenth empty place is a11, the loop
        // leaves place at 12, and "aa" becomes 2.
        while (absent < 10) {
            const QString key = section + QString::number(place);
            const QString maxim = content.string(section, key, kEmptyPlace);
            if (maxim == kEmptyPlace) {
                ++absent;
                if (hole < 0)
                    hole = place;
            } else if (hole >= 0) {
                content.set(section, section + QString::number(hole), maxim);
                content.set(section, key, kEmptyPlace);
                ++hole;
            }
            ++place;
        }
        content.setInteger(section, section + section, place - 10);
    }
    return file.write(content);
}

BoxLooks readLooks(const IniFile& file)
{
    const IniContent content = file.read();
    BoxLooks looks;
    // Missing keys take these defaults; the numbers are returned exactly as stored.
    looks.fontName = content.string(kLooks, QStringLiteral("fontn"), QStringLiteral("隶书"));
    looks.fontColour = content.integer(kLooks, QStringLiteral("fontc"), 8421376);
    looks.fontSize = content.integer(kLooks, QStringLiteral("fonts"), 14);
    looks.outerFrame = content.integer(kLooks, QStringLiteral("color1"), 16114641);
    looks.innerFrame = content.integer(kLooks, QStringLiteral("color2"), 14538632);
    looks.gap = content.integer(kLooks, QStringLiteral("color3"), 12615808);
    return looks;
}

} // namespace kewa::settings::maxims
