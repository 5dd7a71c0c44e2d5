#pragma once
#include <QDBusConnection>
#include <QObject>
#include <QString>

namespace kewa::timer {

// `resttimer --quit` over the session bus. Each settings store's timer answers under a
// name of its own, so asking the user's timer to quit leaves a timer on another store (a
// demo, a test) running, and the request never reaches another user's session.
QString timerBusName(const QString& storePath);

// The running timer's side: offers Quit() at /org/kewa/ResidentTimer under its store's
// name while it lives. The name goes with the process, after the lock is let go.
class QuitService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kewa.ResidentTimer")

public:
    QuitService(const QString& storePath, QDBusConnection bus, QObject* parent = nullptr);

    // False without a session bus, or when the name is taken.
    bool isOffered() const { return m_offered; }

public slots:
    Q_SCRIPTABLE void Quit();

signals:
    void quitRequested();

private:
    bool m_offered = false;
};

// The asking side: asks the store's timer to quit and waits (a few seconds at most) until
// it has ended. Returns the exit status for `resttimer --quit`: 0 when it has ended, 1 when
// none answers or it did not end; says why on standard error.
int askTimerToQuit(const QString& storePath, QDBusConnection bus);

} // namespace kewa::timer
