/*
 * Builds a TimerConfig from the values of the open store group. Integers and flags are taken as
 * stored, and times of day go through readStoredTime. Text that does not read as a time is
 * recorded for logging instead of failing the read.
 */
#include "kewa/timer/TimerConfig.h"

#include "kewa/store/Registry.h"
#include "kewa/timer/StoredTime.h"

namespace kewa::timer {
namespace {

std::optional<int> minutesText(const QString& text)
{
    bool ok = false;
    const int minutes = text.trimmed().toInt(&ok);
    // Zero, negative or non-numeric text gives none, which leaves the idle shutdown unarmed.
    return ok && minutes > 0 ? std::optional<int>(minutes) : std::nullopt;
}

std::optional<QTime> timeValue(store::Registry& r, const char* name, TimerConfig& c)
{
    const QString text = r.readString(QLatin1String(name));
    const std::optional<QTime> time = readStoredTime(text);
    // Blank text is simply none; only non-blank text that cannot be read is recorded.
    if (!time && !text.trimmed().isEmpty())
        c.unreadableTimes.append(QStringLiteral("\"%1\" = \"%2\"").arg(QLatin1String(name), text));
    return time;
}

} // namespace

TimerConfig readTimerConfig(store::Registry& r)
{
    TimerConfig c;
    // Each read throws StoreError for a missing or mistyped value, so reading stops at the first
    // bad value and no partial config is returned.
    c.intervalChoice = r.readInteger(QStringLiteral("jiange"));
    c.setMinute = r.readInteger(QStringLiteral("dsz"));
    c.restLength = r.readInteger(QStringLiteral("xxsj"));
    c.warningLead = r.readInteger(QStringLiteral("tssj"));
    c.floatingWarning = r.readBool(QStringLiteral("fdxs"));
    c.smartState = r.readInteger(QStringLiteral("znzt"));
    c.restThenWork = r.readBool(QStringLiteral("xxhg"));
    c.maximsOn = r.readBool(QStringLiteral("mryt"));
    c.maximHourly = r.readBool(QStringLiteral("mrcs"));
    c.maximRandom = r.readBool(QStringLiteral("mrsj"));
    c.maximCategories = r.readInteger(QStringLiteral("mrtxs"));
    // Only the value 1 arms the timed program; any other value counts as off.
    c.timedProgramArmed = r.readInteger(QStringLiteral("cxkg")) == 1;
    c.timedProgram = r.readString(QStringLiteral("cxm"));
    c.timedStart = timeValue(r, "cxks", c);
    c.timedStop = timeValue(r, "cxgs", c);
    c.shutdownMode = r.readInteger(QStringLiteral("gjzt"));
    c.shutdownTime = timeValue(r, "dsgj", c);
    c.idleShutdownMinutes = minutesText(r.readString(QStringLiteral("jzgj")));
    return c;
}

} // namespace kewa::timer
