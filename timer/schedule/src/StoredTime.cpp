/*
 * Reads a stored time of day by trying successively looser readings and returning the first valid
 * QTime; blank text gives none at once.
 */
#include "kewa/timer/StoredTime.h"

#include "kewa/options/TimeOfDayText.h"

#include <QList>
#include <QLocale>

namespace kewa::timer {

std::optional<QTime> readStoredTime(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (const std::optional<QTime> time = options::readTimeOfDay(trimmed))
        return time;
    const QTime plain = QTime::fromString(trimmed, QStringLiteral("HH:mm:ss"));
    if (plain.isValid())
        return plain;
    // Written under another locale than ours (the timer started with another LANG).
    static const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    // The locale list is built once per process, and the first locale whose long-time format reads
    // the text wins.
    for (const QLocale& locale : locales) {
        const QTime time = locale.toTime(trimmed, options::longTimeFormat(locale));
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

} // namespace kewa::timer
