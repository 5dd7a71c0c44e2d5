#pragma once
#include "kewa/store/ValueNames.h"

#include <QString>
#include <array>

namespace kewa::options {

// The settings program's copy of the store: everything its pages show and edit. Each
// page handler changes it and saves it whole. Comments give the store value names.
struct Settings {
    // Schedule
    qint32 intervalChoice = 0;     // "jiange"
    qint32 setMinute = 0;          // "dsz"
    qint32 restLength = 0;         // "xxsj", minutes
    qint32 warningLead = 0;        // "tssj", minutes
    bool floatingWarning = false;  // "fdxs"
    qint32 smartState = 0;         // "znzt"

    // Rest content "bj", held as its three parts and summed when saved
    qint32 musicPart = 0;          // 1 or 0
    qint32 picturePart = 0;        // 2 or 0
    qint32 screenSaverPart = 0;    // 4 or 0
    qint32 restContent() const { return musicPart + picturePart + screenSaverPart; }

    bool pictureOn = false;        // "tpbj"
    bool pictureRandom = false;    // "tpsj"
    bool pictureFirst = false;     // "tpsf"
    bool musicOn = false;          // "yybj"
    bool musicRandom = false;      // "yysj"
    bool musicFirst = false;       // "yysb"
    std::array<QString, store::kFileSlots> pictureFiles; // "tpwj[i]"
    std::array<QString, store::kFileSlots> musicFiles;   // "yywj[i]"

    QString password;              // "mima", decoded
    QString screenSaverPath;       // "pmbh"

    // Timed functions
    qint32 timedProgramArmed = 0;  // "cxkg"
    QString timedProgram;          // "cxm"
    QString timedStart;            // "cxks"
    QString timedStop;             // "cxgs"
    qint32 shutdownMode = 0;       // "gjzt"
    QString shutdownTime;          // "dsgj"
    QString idleMinutes;           // "jzgj"

    // Maxims
    bool maximsOn = false;         // "mryt"
    bool maximHourly = false;      // "mrcs"
    bool maximRandom = false;      // "mrsj"
    qint32 maximCategories = 0;    // "mrtxs"
    qint32 maximViewerRequest = 0; // "mrfdts": never loaded, 0 at start

    // Kept for other programs: read at start, written back unchanged
    QString mxtp;
    QString mxyy;
    QString mpyy;
    QString bmtp;

    // Statistics, shown but never saved
    qint32 minutesToNextRest = 0;  // "sysj"
    double referenceTime = 0;      // "dqb"
    QString installDate;           // "rjaz"
    qint32 runs = 0;               // "ZHEN"
    qint32 workMinutes = 0;        // "sjzj"
    qint32 completeRests = 0;      // "chg"
    qint32 boots = 0;              // "kaiji"
    QString lastRun;               // "scxx"

    // Derived, never saved
    QString restLengthNumeral;     // of the rest length last set through its box
    QString warningNumeral;        // of the warning lead last set through its box
    QString previewPicture;
    QString previewMusic;
    QString maximFile;             // the INI file of the maxims
};

} // namespace kewa::options
