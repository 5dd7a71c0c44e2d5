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
    return {};
}

QString tidyUp(IniFile& file)
{
    for (const QString& section : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
        int place = 0;
        int absent = 0;
        int hole = -1;
        while (absent < 10) {
            const QString key = section + QString::number(place);
            const QString maxim = file.readString(section, key, kEmptyPlace);
            if (maxim == kEmptyPlace) {
                ++absent;
                if (hole < 0)
                    hole = place;
            } else if (hole >= 0) {
                QString error = file.writeString(section, section + QString::number(hole), maxim);
                if (error.isEmpty())
                    error = file.writeString(section, key, kEmptyPlace);
                if (!error.isEmpty())
                    return error;
                ++hole;
            }
            ++place;
        }
        const QString error = file.writeInteger(section, section + section, place - 10);
        if (!error.isEmpty())
            return error;
    }
    return {};
}

BoxLooks readLooks(const IniFile& file)
{
    BoxLooks looks;
    looks.fontName = file.readString(kLooks, QStringLiteral("fontn"), QStringLiteral("隶书"));
    looks.fontColour = (file.readInteger(kLooks, QStringLiteral("fontc"), 8421376));
    looks.fontSize = file.readInteger(kLooks, QStringLiteral("fonts"), 14);
    looks.outerFrame = (file.readInteger(kLooks, QStringLiteral("color1"), 16114641));
    looks.innerFrame = (file.readInteger(kLooks, QStringLiteral("color2"), 14538632));
    looks.gap = (file.readInteger(kLooks, QStringLiteral("color3"), 12615808));
    return looks;
}

} // namespace kewa::settings::maxims
