#pragma once
#include <QObject>

class QSystemTrayIcon;
class QMenu;

namespace kewa::platform {
class Dialogs;
class ProcessStarter;
} // namespace kewa::platform

namespace kewa::timer {

class ResidentTimer;

// The timer's icon in the panel's tray: its tooltip names the next rest; its menu starts a
// rest now, the settings program, shows the work log, or quits. There is no way to skip or
// postpone a rest. Where no panel offers a tray, nothing is shown.
class TrayPresence : public QObject
{
    Q_OBJECT

public:
    TrayPresence(ResidentTimer& timer, platform::ProcessStarter& processes, platform::Dialogs& dialogs,
                 QString storePath, QString installFolder, QString notice, QObject* parent = nullptr);
    ~TrayPresence() override;

    bool isShown() const { return m_icon != nullptr; }
    // The icon's menu (made also where no tray shows it).
    QMenu* menu() const { return m_menu; }
    // The tooltip as shown (also without a tray).
    QString toolTip() const;

private:
    void update();
    void showWorkLog();

    ResidentTimer& m_timer;
    platform::ProcessStarter& m_processes;
    platform::Dialogs& m_dialogs;
    QString m_storePath;
    QString m_installFolder;
    QString m_notice;
    QString m_toolTip;
    QSystemTrayIcon* m_icon = nullptr;
    QMenu* m_menu = nullptr;
};

} // namespace kewa::timer
