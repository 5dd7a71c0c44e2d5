#include "kewa/timer/TimerConfig.h"

#include "kewa/settings/TimeOfDayText.h"
#include "kewa/store/Registry.h"

namespace kewa::timer {
namespace {

std::optional<int> minutesText(const QString& text)
{
    bool ok = false;
    const int minutes = text.trimmed().toInt(&ok);
    return ok && minutes > 0 ? std::optional<int>(minutes) : std::nullopt;
}

} // namespace

TimerConfig readTimerConfig(store::Registry& r)
{
    TimerConfig c;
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
    c.timedProgramArmed = r.readInteger(QStringLiteral("cxkg")) == 1;
    c.timedProgram = r.readString(QStringLiteral("cxm"));
    c.timedStart = settings::readTimeOfDay(r.readString(QStringLiteral("cxks")));
    c.timedStop = settings::readTimeOfDay(r.readString(QStringLiteral("cxgs")));
    c.shutdownMode = r.readInteger(QStringLiteral("gjzt"));
    c.shutdownTime = settings::readTimeOfDay(r.readString(QStringLiteral("dsgj")));
    c.idleShutdownMinutes = minutesText(r.readString(QStringLiteral("jzgj")));
    return c;
}

} // namespace kewa::timer
