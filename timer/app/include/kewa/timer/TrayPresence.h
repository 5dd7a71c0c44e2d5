#pragma once
#include "kewa/timer/DBusMenu.h"
#include "kewa/timer/StatusNotifierItem.h"

#include <QDBusConnection>
#include <QObject>

namespace kewa::timer {

class NoticeProgram;
class ResidentTimer;

// The timer's icon in the panel's tray: its tooltip names the next rest; its menu starts a
// rest now, the settings program, shows the work log, or quits. There is no way to skip or
// postpone a rest. Where no panel offers a tray, nothing is shown.
class TrayPresence : public QObject
{
    Q_OBJECT

public:
    TrayPresence(ResidentTimer& timer, NoticeProgram& notices, QString notice,
                 const QDBusConnection& bus, QObject* parent = nullptr);

    // A panel took the icon.
    bool isShown() const { return m_item.isRegistered(); }
    const DBusMenu& menu() const { return m_menu; }
    const StatusNotifierItem& item() const { return m_item; }
    // The tooltip as shown (also without a tray).
    QString toolTip() const { return m_toolTip; }

private:
    void update();

    ResidentTimer& m_timer;
    QString m_notice;
    QString m_toolTip;
    DBusMenu m_menu;
    StatusNotifierItem m_item;
};

} // namespace kewa::timer
