#pragma once
#include "kewa/options/Settings.h"

#include <QString>
#include <optional>

namespace kewa::options {

// What the usage information page shows, worked out from the copy in memory. An empty
// optional leaves the control as it was (numbers too long for the runs label, a rest
// content or an interval choice without a wording of its own).
struct UsageTexts {
    QString statisticsHint;         // Label5's hint; its lines are joined by "\r"
    std::optional<QString> runs;    // Label30
    bool firstUse = false;
    QString ratings;                // Label5
    QString installation;           // Label29
    QString lastRun;                // Label1
    std::optional<QString> schedule; // Edit5
    QString nextRun;                // Label4
    std::optional<QString> restContent; // Label3
};

UsageTexts usageTexts(const Settings& s);

// Label30 by the number of characters of both counts written in decimal.
std::optional<QString> runsText(qint32 runs, qint32 completeRests);

// The two ratings, from the tenth run on.
QString selfControlWord(qint32 runs, qint32 completeRests);
QString bootFrequencyWord(qint32 boots, qint32 runs);

// A day count as "yy-mm-dd hh:mm".
QString minuteStamp(double days);

// The two labels that re-read the store when clicked.
QString referenceTimeText(double referenceTime);
QString minutesToNextRestText(qint32 minutes);

inline const QString kReferenceTimeHint = QStringLiteral("点击,可显示当前基准时间!");
inline const QString kReferenceTimeHintAgain = QStringLiteral("再点击,显示此刻基准时间!");
inline const QString kNextRestHint = QStringLiteral("点击,可显示离下次休息还有多少时间!");
inline const QString kNextRestHintAgain = QStringLiteral("再点击,显示此刻离下次休息剩余时间");

} // namespace kewa::options
