/*
 * Test fixture that builds one message board over a fixed clock, fixed uptime, fixed screen and
 * scripted random doubles. Its timer is stopped, so tickAt sets the elapsed count and calls onTick
 * by hand.
 */
#pragma once
#include "kewa/eye/MessageBoard.h"
#include "kewa/testing/Doubles.h"
#include "kewa/testing/ScriptedRandom.h"

#include <QLabel>
#include <QTimer>

#include <memory>

namespace board_test {

inline QSize screenOfWidth(int width)
{
    // Gives a 4:3 height by integer division: 1024 gives 768 and 1280 gives 960.
    return {width, width * 3 / 4};
}

// One board with its doubles; ticks are driven by hand at a chosen tick number.
struct Board {
    explicit Board(kewa::eye::RestSettings restSettings = defaultSettings(), int width = 1024)
        : screen(screenOfWidth(width)), settings(std::move(restSettings))
    {
        // The elapsed getter captures this, so a Board must stay where it was built. form is
        // declared last, so it is destroyed before the doubles it uses.
        form = std::make_unique<kewa::eye::MessageBoard>(settings, [this] { return elapsed; },
                                                   kewa::eye::BoardServices{clock, uptime, random, screen});
        form->tickTimer()->stop(); // the tests tick by hand
    }

    static kewa::eye::RestSettings defaultSettings()
    {
        kewa::eye::RestSettings s;
        s.ownerName = QStringLiteral("小明");
        s.restSeconds = 300;
        s.runNumber = 5;
        s.lastRestText = QStringLiteral("04-04-22 14:00");
        return s;
    }

    void tickAt(int k)
    {
        elapsed = k;
        form->onTick();
    }

    kewa::testing::FixedClock clock;
    kewa::testing::FixedUptime uptime;
    kewa::testing::ScriptedRandom random;
    kewa::testing::FixedScreenGeometry screen;
    kewa::eye::RestSettings settings;
    int elapsed = 0;
    std::unique_ptr<kewa::eye::MessageBoard> form;
};

} // namespace board_test
