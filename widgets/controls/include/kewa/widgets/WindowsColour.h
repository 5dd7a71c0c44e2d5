#pragma once
#include <QColor>

namespace kewa::widgets {

// Colours as the maxim file stores them: Windows colour values, 0x00BBGGRR.
inline QColor colourOfWindowsValue(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

inline int windowsValueOf(const QColor& colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

} // namespace kewa::widgets
