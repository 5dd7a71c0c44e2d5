#pragma once
#include <QString>

namespace kewa::settings {

// Minutes of rest as one Chinese numeral: 4..8 as written, anything else "三".
QString restLengthNumeral(int minutes);

// Minutes of warning lead as one Chinese numeral: 2, 4, 5, 6 as written, else "三".
QString warningNumeral(int minutes);

// "休息三分钟,提前二分钟提示", or "...浮动提示" when the warning floats.
QString scheduleDescription(bool floating, const QString& restNumeral, const QString& warningNumeral);

} // namespace kewa::settings
