/*
 * Turns a tick number k, the rest length N in seconds and a display mode into one TickPlan that
 * says what the rest screen does that second. Events near the end are counted back from N, so with
 * N = 300 the keyboard unblocks at k = 290.
 */
#include "kewa/eye/RestSchedule.h"

namespace kewa::eye {
namespace {

struct MusicTicks {
    int show, start, stop;
};

// Player shown, music started, music stopped and player hidden; only modes 1, 3 and 5
// have music.
bool musicTicks(int mode, int N, MusicTicks& ticks)
{
    switch (mode) {
    case 1: ticks = {20, 22, N - 11}; return true;
    case 3: ticks = {1, 2, N - 5}; return true;
    case 5: ticks = {2, 4, N - 5}; return true;
    default: return false;
    }
}

} // namespace

// For N = 300 in mode 1 the player shows at 20, music starts at 22 and stops at 289, and the
// pointer is confined for k from 4 to 287. Each beeping step adds the bool as 0 or 1.
TickPlan planTick(int k, int N, int mode)
{
    TickPlan plan;
    plan.confinePointer = 3 < k && k < N - 12;

    MusicTicks music{};
    if (musicTicks(mode, N, music)) {
        plan.showPlayer = k == music.show;
        plan.startMusic = k == music.start;
        plan.stopMusic = k == music.stop;
    }

    const bool beeping = beepsInMode(mode);
    if (k == N - 10) {
        plan.unblockKeyboard = true; // and no schedule items this tick
    } else if (k >= 1 && k <= 5) {
        plan.motto = Motto::Designed;
    } else if (k == 6) {
        plan.beeps += beeping;
    } else if (k == 8 || k == 12 || k == 16) {
        plan.motto = Motto::Health;
        plan.beeps += beeping;
    } else if (k == 10 || k == 14 || k == 18) {
        plan.motto = Motto::Calm;
        plan.beeps += beeping;
    } else if (k >= 17 && k <= 177 && (k - 17) % 10 == 0) {
        plan.startScreenSaver = startsScreenSaver(mode);
    } else if (k == 40) {
        plan.clearMessage = true;
    }

    // This runs after the first chain, so these end mottos override any motto set earlier. At k =
    // N - 10 the keyboard unblocks and the Study motto also shows.
    if (k == N - 18 || k == N - 14 || k == N - 10) {
        plan.motto = Motto::Study;
        plan.beeps += beeping;
    } else if (k == N - 16 || k == N - 12 || k == N - 8) {
        plan.motto = Motto::Science;
        plan.beeps += beeping;
    }
    return plan;
}

} // namespace kewa::eye
