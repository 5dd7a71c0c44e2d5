#pragma once
#include "kewa/timer/Schedule.h"

#include "kewa/platform/DetachedChildren.h"

#include <QObject>
#include <QTimer>

namespace kewa::platform {
class IdleTime;
class PowerOff;
class ProcessStarter;
class ProgramControl;
} // namespace kewa::platform

namespace kewa::store {
class Registry;
}

namespace kewa::timer {

class TimerClock;

struct TimerServices {
    TimerClock& clock;
    platform::IdleTime& idle;
    platform::PowerOff& power;
    platform::ProcessStarter& processes;  // the maxim viewer, the settings program
    platform::ProgramControl& programs;   // the timed program
    QString storePath;
    QString installFolder;                // eye, qelm, options, kewa.ini
    // Real milliseconds per clock millisecond: below 1 with a fast test clock.
    std::function<qint64(qint64)> realMs = [](qint64 ms) { return ms; };
};

// The resident timer without its face: it reads the configuration, keeps the count,
// starts the rest program when a rest is due and watches it, files the work log, keeps
// the statistics and carries out the timed functions and maxims. It wakes only when
// something is due (at the latest once a minute, for the statistics).
class ResidentTimer : public QObject
{
    Q_OBJECT

public:
    explicit ResidentTimer(TimerServices services, QObject* parent = nullptr);
    ~ResidentTimer() override;

    // Reads the configuration, records the start (work log "开机", boots, installation
    // date), plans and arms the first wake. False, with the reason on stderr, when the
    // store cannot be read.
    bool start();
    // Records the end ("关机", the working minutes); a rest still running is left to end,
    // and the next timer files its record.
    void finish();

    // "rest now": starts a rest unless one runs.
    void restNow();
    // Re-reads the configuration at once: the settings-changed broadcast.
    void reloadSettings();
    // Does what is due now and arms the next wake. Public so tests can drive a clock.
    void wake();
    // The rest program this timer started has ended (tests call it for a rest they fake).
    void onRestEnded();

    const TimerConfig& config() const { return m_config; }
    const TimerState& state() const { return m_state; }
    QString tooltip() const;
    // When the next wake is armed for, in clock time.
    QDateTime plannedWake() const { return m_plannedWake; }

    // Listens for the settings-changed signal on the session bus; false without a bus.
    bool listenForSettingsChanges();

signals:
    // The warning "tssj" minutes before a rest; floating: as a bar, else a notification.
    void warning(const QString& text, bool floating);
    // What the tooltip shows may have changed.
    void changed();
    // A rest due at `due` (clock time) is being started now.
    void restDue(const QDateTime& due);

private slots:
    void onSettingsChanged();

private:
    bool readConfiguration(store::Registry& registry);
    // The statistics, the work log and a look for rests and saves made elsewhere; true
    // when a save's change mark waits (its broadcast did not reach us).
    bool minuteTick(const QDateTime& now);
    void rereadConfiguration(const QDateTime& now);
    void writeStatistics(store::Registry& registry, const QDateTime& now);
    void carryOut(Action action, const QDateTime& now);
    void startRest(const QDateTime& now);
    bool externalRestRunning(const QDateTime& now);
    void checkExternalRest(const QDateTime& now);
    void showMaxim();
    void recordBoot(store::Registry& registry, const QDateTime& now);
    bool restProgramRunning() const;
    void restFinished(store::Registry& registry, const QDateTime& now);
    void armWake(const QDateTime& now);
    // Compares the wall clock with the steady counts since the last wake: a clock set
    // forward or back, or a suspend, changes the plan before anything is done.
    void noticeClockChanges(const QDateTime& now);

    TimerServices m_services;
    TimerConfig m_config;
    TimerState m_state;
    QTimer m_wakeTimer;
    QDateTime m_plannedWake;
    QDateTime m_nextMinute;
    platform::DetachedChildren m_rests; // the rest program we started; it outlives us
    qint64 m_restId = 0;
    QDateTime m_restStart;              // the running rest's start, for "scxx" at its end
    qint32 m_seenRuns = 0;             // "zhen" as last seen outside a rest of someone else
    QDateTime m_externalRestSeen;      // a rest started by someone else: noticed then
    qint64 m_timedProgramId = 0;
    bool m_started = false;
    // The last wake's readings of the wall clock and the steady counts.
    QDateTime m_lastWall;
    qint64 m_lastAwakeMs = 0;
    qint64 m_lastBootMs = 0;
};

} // namespace kewa::timer
