#pragma once
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

namespace kewa::store {
class Registry;
}

namespace kewa::timer {

// What the timer reads from the store; comments give the value names.
struct TimerConfig {
    // Schedule
    qint32 intervalChoice = 4;      // "jiange"
    qint32 setMinute = 0;           // "dsz"
    qint32 restLength = 3;          // "xxsj", minutes
    qint32 warningLead = 2;         // "tssj", minutes
    bool floatingWarning = true;    // "fdxs"
    qint32 smartState = 0;          // "znzt"
    bool restThenWork = false;      // "xxhg"

    // Daily maxims
    bool maximsOn = false;          // "mryt"
    bool maximHourly = false;       // "mrcs"
    bool maximRandom = true;        // "mrsj"
    qint32 maximCategories = 7;     // "mrtxs"

    // Timed functions; a time that does not read as a time of day is none
    bool timedProgramArmed = false; // "cxkg" 1
    QString timedProgram;           // "cxm"
    std::optional<QTime> timedStart; // "cxks"
    std::optional<QTime> timedStop;  // "cxgs"
    qint32 shutdownMode = 0;        // "gjzt": 1 at "dsgj", 2 after "jzgj" idle minutes
    std::optional<QTime> shutdownTime; // "dsgj"
    std::optional<int> idleShutdownMinutes; // "jzgj"

    // The stored times that do not read as a time of day, as '"name" = "text"', to be logged.
    QStringList unreadableTimes;
};

// Reads the configuration in the open group. Throws StoreError naming a value that is
// missing or of another kind.
TimerConfig readTimerConfig(store::Registry& registry);

} // namespace kewa::timer
