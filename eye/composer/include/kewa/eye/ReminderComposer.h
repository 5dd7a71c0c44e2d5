#pragma once
#include "kewa/eye/RandomSource.h"
#include "kewa/platform/Uptime.h"

#include <QString>
#include <QStringList>

namespace kewa::eye {

// Writes the board's reminder sentence: greeting, holiday and weekend remarks, the
// month's weather, how late it is or how long the machine has run, and advice to rest.
// Lives as long as the board of one rest; some parts of the sentence persist between
// calls (see the members).
class ReminderComposer {
public:
    ReminderComposer(QString ownerName, RandomSource& random, const platform::Uptime& uptime);

    // month 1-12, day 1-31, hour 0-23, minute 0-59, weekday 1 = Sunday .. 7 = Saturday;
    // elapsedSeconds is the rest's tick number at this call.
    QString compose(int month, int day, int hour, int minute, int weekday, int elapsedSeconds);

private:
    QString pickOne(const QStringList& texts);

    QString m_ownerName;
    RandomSource& m_random;
    const platform::Uptime& m_uptime;

    QString m_greeting;
    QString m_holidayRemark;  // never cleared once set
    QString m_weekendRemark;  // never cleared once set
    QString m_weatherRemark;
    QString m_hourPhrase;
    QString m_prefix;
    quint32 m_uptimeHours = 0;
    QString m_uptimeRemark;   // kept as it was from 51 hours on
    QString m_advice;
    QString m_middlePart;
};

} // namespace kewa::eye
