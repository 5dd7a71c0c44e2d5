#pragma once
#include "kewa/testing/Doubles.h"
#include "kewa/testing/TempStore.h"
#include "kewa/timer/ResidentTimer.h"
#include "SimulatedClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

namespace kewa::timer::testing {

// A resident timer on a real temporary store and install folder, with a clock, idle
// time, power-off and program starts that are doubles.
struct TimerFixture {
    kewa::testing::TempStore store;
    QTemporaryDir install;
    SimulatedClock clock{QDateTime(QDate(2026, 3, 2), QTime(8, 0))};
    kewa::testing::FixedIdleTime idle;
    kewa::testing::RecordingPowerOff power;
    kewa::testing::RecordingProcessStarter processes;
    kewa::testing::RecordingProgramControl programs;
    std::unique_ptr<ResidentTimer> timer;

    ResidentTimer& make()
    {
        timer = std::make_unique<ResidentTimer>(
            TimerServices{clock, idle, power, processes, programs, store.path(), install.path()});
        return *timer;
    }
    // Moves the clock on and lets the timer do what is due, minute by minute as it would.
    void advanceMinutes(int minutes)
    {
        for (int i = 0; i < minutes; ++i) {
            clock.advance(60);
            timer->wake();
            QCoreApplication::processEvents(); // what the program's loop would deliver meanwhile
        }
    }
    // A rest program that leaves its process id beside itself ("eye.started") and lasts
    // `seconds` (real ones).
    void writeRestProgram(double seconds)
    {
        QFile script(install.filePath(QStringLiteral("eye")));
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\necho $$ > \"$0.started\"\nexec sleep " + QByteArray::number(seconds) + "\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }
    // Lets the program's loop run until the rest program has ended (real time).
    bool waitForRestEnd(int timeoutMs = 10000)
    {
        QElapsedTimer waited;
        waited.start();
        while (timer->state().restRunning && waited.elapsed() < timeoutMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return !timer->state().restRunning;
    }
    void writeMaximFile(const QByteArray& content)
    {
        QFile file(install.filePath(QStringLiteral("kewa.ini")));
        file.open(QIODevice::WriteOnly);
        file.write(content);
    }
    QString logEntry(int n) const
    {
        return store.text(QStringLiteral("jls[%1]").arg(n)) + u'|' + store.text(QStringLiteral("jl[%1]").arg(n));
    }
};

} // namespace kewa::timer::testing
