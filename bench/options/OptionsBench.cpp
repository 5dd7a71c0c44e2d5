// Figures for the settings program:
//  - time from exec to the window being mapped, and the process's peak memory then,
//    next to a bare Qt window of the same size;
//  - one whole save (every value in one group, plus the settings-changed signal) next
//    to the same values written through QSettings in INI form with sync().
// Runs its programs on an X server of its own when Xvfb is installed, else on $DISPLAY.
#include "kewa/bench/Median.h"
#include "kewa/bench/ProcessProbe.h"
#include "kewa/bench/Ratio.h"
#include "kewa/options/DBusSettingsBroadcast.h"
#include "kewa/options/SettingsModel.h"
#include "kewa/store/InitialValues.h"
#include "kewa/store/PasswordCodec.h"
#include "kewa/store/ValueNames.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace kewa;

// Both figures stay -1 when nothing was seen; milliseconds also stays -1 when no map came within
// 10 s.
struct StartFigures {
    double milliseconds = -1;
    long peakKb = -1;
};

// Starts the program and waits for the first window it maps.
StartFigures startOnce(Display* display, const QString& displayName, const QString& program,
                       const QStringList& arguments, const QProcessEnvironment& base)
{
    // The selection is renewed on every call, on the same connection shared by all starts.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True); // drop earlier events
    QProcess process;
    QProcessEnvironment environment = base;
    environment.insert(QStringLiteral("DISPLAY"), displayName);
    process.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    StartFigures figures;
    // Any MapNotify counts, not only the started program's, so the first top-level window mapped
    // on the display stops the clock.
    while (clock.elapsed() < 10000) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && figures.milliseconds < 0)
                figures.milliseconds = double(clock.nsecsElapsed()) / 1e6;
        }
        if (figures.milliseconds >= 0)
            break;
        QThread::usleep(200);
    }
    // VmHWM is read while the process still lives, right after the map or the 10 s timeout, so it
    // is the peak up to the window appearing.
    figures.peakKb = kewa::bench::statusKiB(pid_t(process.processId()), "VmHWM");
    // terminate() sends SIGTERM, and the wait of up to 5 s keeps one run from overlapping the
    // next.
    process.terminate();
    process.waitForFinished(5000);
    return figures;
}

// The bare window takes the settings window's size.
const QStringList kBareWindowSize{QStringLiteral("--size"), QStringLiteral("491x346")};

// Prefers a private Xvfb; when Xvfb is not found, or gives no display number within 10 s, it falls
// back to $DISPLAY, and when that is empty too start-up is skipped.
void benchStart(const QString& optionsPath, const QString& barePath, const QString& storePath)
{
    QProcess xvfb;
    QString displayName = qEnvironmentVariable("DISPLAY");
    if (!QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
        xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                             QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-noreset"),
                                             QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        // With -displayfd 1, Xvfb writes its display number to its standard output once ready; for
        // example "1" becomes ":1".
        if (xvfb.waitForReadyRead(10000))
            displayName = QStringLiteral(":") + QString::fromLatin1(xvfb.readLine().trimmed());
    }
    Display* display = displayName.isEmpty() ? nullptr : XOpenDisplay(displayName.toLocal8Bit().constData());
    if (!display) {
        std::printf("start-up: no X display (install Xvfb or set DISPLAY); skipped\n");
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KEWA_STORE"), storePath);
    // Removed so that an inherited QT_QPA_PLATFORM cannot steer the children away from the display
    // being watched.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));

    constexpr int kRuns = 15;
    std::vector<double> optionsMs, bareMs, optionsKb, bareKb;
    // These two starts only warm the caches; their figures are thrown away.
    startOnce(display, displayName, optionsPath, {}, environment); // warm the file cache
    startOnce(display, displayName, barePath, kBareWindowSize, environment);
    // Options and bare starts alternate within each of the 15 rounds, and each median is the
    // eighth of the 15 sorted values.
    for (int i = 0; i < kRuns; ++i) {
        const StartFigures o = startOnce(display, displayName, optionsPath, {}, environment);
        const StartFigures b = startOnce(display, displayName, barePath, kBareWindowSize, environment);
        optionsMs.push_back(o.milliseconds);
        bareMs.push_back(b.milliseconds);
        optionsKb.push_back(double(o.peakKb));
        bareKb.push_back(double(b.peakKb));
    }
    XCloseDisplay(display);
    // Only an Xvfb this function started is terminated; when $DISPLAY was used, xvfb never ran.
    if (xvfb.state() != QProcess::NotRunning) {
        xvfb.terminate();
        xvfb.waitForFinished(5000);
    }

    const double om = kewa::bench::median(optionsMs), bm = kewa::bench::median(bareMs);
    const double ok = kewa::bench::median(optionsKb), bk = kewa::bench::median(bareKb);
    std::printf("start-up, exec to window mapped (median of %d, target <= 150 ms):\n", kRuns);
    std::printf("  options            %8.1f ms   peak memory %8.0f KiB\n", om, ok);
    std::printf("  bare Qt window     %8.1f ms   peak memory %8.0f KiB\n", bm, bk);
    std::printf("  options is         %s, %s than the bare window\n", kewa::bench::faster(om, bm).c_str(),
                kewa::bench::lighter(ok, bk).c_str());
}

// Writes 31 named values, all file slots, then xgsz and szzt, which is 2 × kFileSlots + 33 values
// to match the count printed by benchSave.
void writeThroughQSettings(QSettings& ini, const options::Settings& s, int code)
{
    // The same values, names and order as the store's save.
    ini.setValue(QStringLiteral("pmbh"), s.screenSaverPath);
    ini.setValue(QStringLiteral("mxtp"), s.mxtp);
    ini.setValue(QStringLiteral("mxyy"), s.mxyy);
    ini.setValue(QStringLiteral("mpyy"), s.mpyy);
    ini.setValue(QStringLiteral("bmtp"), s.bmtp);
    ini.setValue(QStringLiteral("cxks"), s.timedStart);
    ini.setValue(QStringLiteral("cxgs"), s.timedStop);
    ini.setValue(QStringLiteral("cxm"), s.timedProgram);
    ini.setValue(QStringLiteral("cxkg"), s.timedProgramArmed);
    ini.setValue(QStringLiteral("gjzt"), s.shutdownMode);
    ini.setValue(QStringLiteral("dsgj"), s.shutdownTime);
    ini.setValue(QStringLiteral("jzgj"), s.idleMinutes);
    ini.setValue(QStringLiteral("mryt"), s.maximsOn);
    ini.setValue(QStringLiteral("mrcs"), s.maximHourly);
    ini.setValue(QStringLiteral("mrsj"), s.maximRandom);
    ini.setValue(QStringLiteral("mrtxs"), s.maximCategories);
    ini.setValue(QStringLiteral("fdxs"), s.floatingWarning);
    ini.setValue(QStringLiteral("tpbj"), s.pictureOn);
    ini.setValue(QStringLiteral("tpsj"), s.pictureRandom);
    ini.setValue(QStringLiteral("tpsf"), s.pictureFirst);
    ini.setValue(QStringLiteral("yybj"), s.musicOn);
    ini.setValue(QStringLiteral("yysj"), s.musicRandom);
    ini.setValue(QStringLiteral("yysb"), s.musicFirst);
    // The password is encoded with the store's own codec, so both sides write the same text.
    ini.setValue(QStringLiteral("mima"), store::encodePassword(s.password));
    ini.setValue(QStringLiteral("jiange"), s.intervalChoice);
    ini.setValue(QStringLiteral("dsz"), s.setMinute);
    ini.setValue(QStringLiteral("xxsj"), s.restLength);
    ini.setValue(QStringLiteral("mrfdts"), s.maximViewerRequest);
    ini.setValue(QStringLiteral("bj"), s.restContent());
    ini.setValue(QStringLiteral("znzt"), s.smartState);
    ini.setValue(QStringLiteral("tssj"), s.warningLead);
    for (int i = 0; i < store::kFileSlots; ++i) {
        ini.setValue(store::indexedName(QStringLiteral("tpwj"), i), s.pictureFiles[i]);
        ini.setValue(store::indexedName(QStringLiteral("yywj"), i), s.musicFiles[i]);
    }
    ini.setValue(QStringLiteral("xgsz"), true);
    ini.setValue(QStringLiteral("szzt"), code);
    // sync() writes the INI file to disk, so the timed span includes the file write as well as the
    // setValue calls.
    ini.sync();
}

// The model is read from the initial store, and then long non-ASCII paths fill every slot, so both
// ways of saving write the same full set.
void benchSave(const QString& storePath, const QString& folder)
{
    options::DBusSettingsBroadcast broadcast;
    options::SettingsModel model(storePath, broadcast);
    model.readStore();
    model.setLoaded();
    for (int i = 0; i < store::kFileSlots; ++i) {
        model.settings().pictureFiles[i] = QStringLiteral("/home/user/图片/背景%1.jpg").arg(i);
        model.settings().musicFiles[i] = QStringLiteral("/home/user/音乐/乐曲%1.mid").arg(i);
    }
    QSettings ini(folder + QStringLiteral("/settings.ini"), QSettings::IniFormat);

    constexpr int kSaves = 300;
    std::vector<double> storeUs, iniUs;
    for (int i = 0; i < kSaves; ++i) {
        // restLength cycles through 3 to 8 (i = 0 gives 3, i = 5 gives 8, i = 6 gives 3 again), so
        // no save repeats the previous value.
        model.settings().restLength = 3 + i % 6; // a real change each time
        QElapsedTimer clock;
        clock.start();
        model.saveSettings(options::kRestLengthChanged);
        // The store save and the INI write are timed on separate restarts of one clock, so neither
        // includes the other.
        storeUs.push_back(double(clock.nsecsElapsed()) / 1e3);
        clock.restart();
        writeThroughQSettings(ini, model.settings(), options::kRestLengthChanged);
        iniUs.push_back(double(clock.nsecsElapsed()) / 1e3);
    }
    const double sm = kewa::bench::median(storeUs), im = kewa::bench::median(iniUs);
    std::printf("one whole save, %d values (median of %d):\n", 2 * store::kFileSlots + 33, kSaves);
    // The label tells whether a session bus was connected, which decides whether the store timings
    // included the signal.
    std::printf("  saveSettings (one store group%s) %8.1f us\n",
                QDBusConnection::sessionBus().isConnected() ? " + D-Bus signal" : ", no session bus", sm);
    std::printf("  QSettings IniFormat + sync()            %8.1f us\n", im);
    std::printf("  saveSettings is                         %s than QSettings\n", kewa::bench::faster(sm, im).c_str());
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString storePath = folder.filePath(QStringLiteral("store.sqlite"));
    {
        // The registry is destroyed at the closing brace, before the started programs and the
        // model open the same file.
        store::Registry registry(storePath);
        store::installInitialValues(registry);
    }
    benchStart(QStringLiteral(OPTIONS_PATH), QStringLiteral(BARE_WINDOW_PATH), storePath);
    benchSave(storePath, folder.path());
    return 0;
}
