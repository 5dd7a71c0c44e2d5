/*
 * Builds the tray presence: a menu whose entries start a rest, open the settings program, show the
 * work log and quit, plus a StatusNotifierItem whose tooltip follows the timer. Each changed()
 * from the timer recomputes the tooltip text, with the optional notice on a second line, and
 * passes it on only when it differs.
 */
#include "kewa/timer/TrayPresence.h"

#include "kewa/timer/NoticeProgram.h"
#include "kewa/timer/ResidentTimer.h"

#include <QCoreApplication>

namespace kewa::timer {

TrayPresence::TrayPresence(ResidentTimer& timer, NoticeProgram& notices, QString notice,
                           const QDBusConnection& bus, QObject* parent)
    : QObject(parent)
    , m_timer(timer)
    , m_notice(std::move(notice))
    , m_item(m_menu, bus)
{
    connect(&m_timer, &ResidentTimer::changed, this, &TrayPresence::update);
    m_menu.addEntry(QStringLiteral("现在休息"), [this] { m_timer.restNow(); });
    m_menu.addEntry(QStringLiteral("设置"), [&notices] { notices.startProgram(QStringLiteral("options"), {}); });
    m_menu.addEntry(QStringLiteral("工作记录"), [&notices] { notices.showWorkLog(); });
    m_menu.addSeparator();
    m_menu.addEntry(QStringLiteral("退出"), [] { QCoreApplication::quit(); });
    // Sets the tooltip once before the timer's first change.
    update();
}

void TrayPresence::update()
{
    QString text = m_timer.tooltip();
    if (!m_notice.isEmpty())
        text += u'\n' + m_notice;
    if (text == m_toolTip)
        return;
    m_toolTip = text;
    m_item.setToolTip(text);
}

} // namespace kewa::timer

#include "kewa/timer/moc_TrayPresence.cpp"
