#pragma once
#include <QString>
#include <array>

namespace kewa::eye {

// The rest settings, loaded once at start and only read afterwards (CompleteRests
// excepted, which the end of a complete rest increments). Fields not loaded keep these
// initial values.
struct RestSettings {
    QString ownerName;
    QString exitPassword;
    int displayMode = 0;
    int restSeconds = 0;
    bool pictureOn = false;
    bool pictureRandom = false;
    bool pictureFirst = false;
    bool musicOn = false;
    bool musicRandom = false;
    bool musicFirst = false;
    std::array<QString, 10> pictureFiles;
    std::array<QString, 10> musicFiles;
    int runNumber = 0;
    int completeRests = 0;
    QString minutesNumeral;
    bool wasInterrupted = false;
    QString screenSaverPath;
    QString lastRestText;
    bool restThenWork = false;
    double clockCorrection = 0.0;
};

} // namespace kewa::eye
