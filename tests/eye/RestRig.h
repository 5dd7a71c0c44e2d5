#pragma once
#include "kewa/eye/RandomSource.h"
#include "kewa/eye/RestProgram.h"
#include "kewa/eye/CoverWindow.h"
#include "kewa/eye/RestScreen.h"
#include "kewa/eye/MessageBoard.h"
#include "kewa/media/MediaPlayer.h"
#include "kewa/media/MediaPlayerBar.h"
#include "kewa/testing/Doubles.h"
#include "kewa/testing/TempStore.h"

#include <functional>
#include <memory>

namespace kewa::testing {

// One rest program over a real temporary store, with doubles for the desktop (pointer,
// keyboard, bell, process starts, message boxes) and a fixed clock, uptime and screen.
// Configure the store and the doubles, then start(); tests call the handlers directly.
class RestRig {
public:
    RestRig();

    // Builds the three windows (the cover's creation loads the settings).
    void start();
    // Runs the rest screen's tick until the program ends or `limit` ticks have run.
    int tickUntilEnded(int limit = 100000);

    eye::CoverWindow& cover() { return program->cover(); }
    eye::RestScreen& rest() { return program->restScreen(); }
    const eye::RestSettings& settings() const { return program->settings(); }
    bool ended() const { return endings > 0; }

    // Writes one value group to the store before start().
    void set(const std::function<void(store::Registry&)>& group) { store.write(group); }
    // From now on the store refuses every write of `name` (all writes when empty), as a
    // full disk or a damaged file would.
    void refuseWrites(const QString& name = {});
    // Processes events until `done` holds or the time is up; says whether it holds.
    static bool waitUntil(const std::function<bool()>& done, int timeoutMs = 10000);

    TempStore store;
    FixedClock clock;
    FixedUptime uptime;
    FixedScreenGeometry screen{QSize(1024, 768)};
    FixedOwnerName owner{QStringLiteral("Lin")};
    RecordingPointerConfiner pointer;
    RecordingKeyboardBlocker keyboard;
    CountingBeeper beeper;
    RecordingProcessStarter processes;
    RecordingDialogs dialogs;
    eye::GeneratorRandomSource random;
    QString installFolder;
    std::unique_ptr<eye::RestProgram> program;
    int endings = 0;
};

// A folder with the stand-by files the build made (2.jpg, 2.mid).
QString standbyFolder();

} // namespace kewa::testing
