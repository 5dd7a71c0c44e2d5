#pragma once
#include <QString>
#include <array>

namespace kewa::eye {

// The rest settings, loaded once at start and only read afterwards (CompleteRests
// excepted, which the end of a complete rest increments). Fields not loaded keep these
// initial values.
struct TRestSettings {
    QString OwnerName;
    QString ExitPassword;
    int DisplayMode = 0;
    int RestSeconds = 0;
    bool PictureOn = false;
    bool PictureRandom = false;
    bool PictureFirst = false;
    bool MusicOn = false;
    bool MusicRandom = false;
    bool MusicFirst = false;
    std::array<QString, 10> PictureFiles;
    std::array<QString, 10> MusicFiles;
    int RunNumber = 0;
    int CompleteRests = 0;
    QString MinutesNumeral;
    bool WasInterrupted = false;
    QString ScreenSaverPath;
    QString LastRestText;
    bool RestThenWork = false;
    double ClockCorrection = 0.0;
};

} // namespace kewa::eye
