#include "kewa/platform/TimedateClockSetter.h"

#include <QCoreApplication>
#include <QDBusMessage>

#include <cstdio>

namespace kewa::platform {
namespace {

// Long enough for the user to answer polkit's password dialog.
constexpr int kAnswerMs = 120000;

} // namespace

TimedateClockSetter::TimedateClockSetter(QDBusConnection bus) : m_bus(std::move(bus)) {}

bool TimedateClockSetter::setUtc(const QDateTime& utc)
{
    if (!utc.isValid() || !m_bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("/org/freedesktop/timedate1"),
        QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("SetTime"));
    // Relative to the clock at the moment the service sets it, so the time the user spends
    // in polkit's dialog does not make the clock that much late.
    const qint64 offsetUs = QDateTime::currentDateTimeUtc().msecsTo(utc) * 1000;
    call << offsetUs << true /* relative */ << true /* interactive: polkit may ask */;
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, kAnswerMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    std::fprintf(stderr, "%s: the clock was not set: %s\n", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(reply.errorMessage()));
    return false;
}

} // namespace kewa::platform
