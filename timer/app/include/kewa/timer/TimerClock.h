#pragma once
#include "kewa/platform/Clock.h"

namespace kewa::timer {

// The timer's time: the wall clock, which the schedules name, and two steady counts that
// say how much time really passed whatever the wall clock does: one that stands still
// while the computer is suspended, one that goes on.
class TimerClock : public platform::Clock {
public:
    virtual qint64 awakeMs() const = 0;   // stands still during a suspend
    virtual qint64 sinceBootMs() const = 0; // counts a suspend too
};

} // namespace kewa::timer
