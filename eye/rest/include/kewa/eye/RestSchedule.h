#pragma once

namespace kewa::eye {

// What the motto line shows after a tick (None: left as it was).
enum class Motto { None, Designed, Health, Calm, Study, Science };

// Everything one tick of the rest screen does for tick number k of a rest of N seconds
// in a display mode, apart from the end of the rest, which counts completed ticks.
struct TickPlan {
    bool confinePointer = false; // else any confinement is released
    bool showPlayer = false;
    bool startMusic = false;
    bool stopMusic = false;      // and hide the player
    bool unblockKeyboard = false;
    Motto motto = Motto::None;
    int beeps = 0;
    bool startScreenSaver = false;
    bool clearMessage = false;

    bool operator==(const TickPlan&) const = default;
};

TickPlan planTick(int k, int N, int displayMode);

// The tick plans of a rest in modes 0 and 1 show the blue screen and beep; 2 and more
// show the rest screen; more than 3 start the screen saver.
inline bool showsRestScreen(int displayMode) { return displayMode >= 2; }
inline bool beepsInMode(int displayMode) { return displayMode < 2; }
inline bool startsScreenSaver(int displayMode) { return displayMode > 3; }

// The completed-tick count at which the rest ends (in an undisturbed rest, tick N - 6).
inline int endingCompletedTicks(int N) { return N - 7; }

// A rest shorter than this never reaches its end (nor, below 11, its unblocking tick):
// such a rest (a store whose loading failed leaves N at 0) is ended at once.
constexpr int kShortestEndingRest = 11;
inline bool restRunsItsCourse(int N) { return N >= kShortestEndingRest; }

} // namespace kewa::eye
