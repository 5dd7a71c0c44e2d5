#pragma once
#include "kewa/eye/TForm3.h"
#include "kewa/testing/Doubles.h"
#include "kewa/testing/ScriptedRandom.h"

#include <QLabel>
#include <QTimer>

#include <memory>

namespace board_test {

inline QSize screenOfWidth(int width)
{
    return {width, width * 3 / 4};
}

// One board with its doubles; ticks are driven by hand at a chosen tick number.
struct Board {
    explicit Board(kewa::eye::TRestSettings restSettings = defaultSettings(), int width = 1024)
        : screen(screenOfWidth(width)), settings(std::move(restSettings))
    {
        form = std::make_unique<kewa::eye::TForm3>(settings, [this] { return elapsed; },
                                                   kewa::eye::BoardServices{clock, uptime, random, screen});
        form->Timer1->stop(); // the tests tick by hand
    }

    static kewa::eye::TRestSettings defaultSettings()
    {
        kewa::eye::TRestSettings s;
        s.OwnerName = QStringLiteral("小明");
        s.RestSeconds = 300;
        s.RunNumber = 5;
        s.LastRestText = QStringLiteral("04-04-22 14:00");
        return s;
    }

    void tickAt(int k)
    {
        elapsed = k;
        form->Timer1Timer();
    }

    kewa::testing::FixedClock clock;
    kewa::testing::FixedUptime uptime;
    kewa::testing::ScriptedRandom random;
    kewa::testing::FixedScreenGeometry screen;
    kewa::eye::TRestSettings settings;
    int elapsed = 0;
    std::unique_ptr<kewa::eye::TForm3> form;
};

} // namespace board_test
