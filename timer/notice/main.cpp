// restnotice: what the resident timer shows in a window, in a short-lived program of its
// own so the timer that waits all day carries no GUI toolkit.
//   restnotice --warning TEXT   the floating bar at the top of the screen, 15 s or a click
//   restnotice --worklog        the work log in a message box
#include "WarningBar.h"
#include "WorkLogBoxText.h"

#include "kewa/platform/CommandLine.h"
#include "kewa/platform/X11OwnPlace.h"
#include "kewa/platform/X11Session.h"
#include "kewa/platform/X11SkipTaskbar.h"
#include "kewa/store/StoreLocation.h"
#include "kewa/widgets/MessageBoxDialogs.h"
#include "kewa/widgets/QtTranslations.h"

#include <QApplication>

#include <cstring>

namespace {

// The bar stays this long (or until clicked).
constexpr int kWarningShownMs = 15000;

const kewa::platform::ProgramUsage kUsage{
    "restnotice", "usage: restnotice --warning TEXT | --worklog\n",
    "Shows what the resident timer has to show in a window:\n"
    "  --warning TEXT  the floating bar at the top of the screen, for 15 s or until clicked\n"
    "  --worklog       the work log in a message box\n"};

} // namespace

int main(int argc, char* argv[])
{
    const bool warning = argc == 3 && std::strcmp(argv[1], "--warning") == 0;
    const bool workLog = argc == 2 && std::strcmp(argv[1], "--worklog") == 0;
    if (const auto status = kewa::platform::answerCommandLine(argc, argv, kUsage, warning || workLog))
        return *status;
    if (!kewa::platform::prepareX11Session("restnotice"))
        return 1;
    QApplication app(argc, argv);
    kewa::widgets::installQtTranslations(app);
    QApplication::setApplicationName(QStringLiteral("restnotice"));
    QApplication::setApplicationDisplayName(kewa::widgets::kApplicationTitle);
    kewa::platform::X11SkipTaskbar skipTaskbar(&app);
    if (workLog) {
        kewa::widgets::MessageBoxDialogs().showMessage(kewa::timer::workLogBoxText(kewa::store::storePath()));
        return 0;
    }
    kewa::timer::WarningBar bar;
    kewa::platform::keepOwnPlace(bar);
    QObject::connect(&bar, &kewa::timer::WarningBar::closed, &app, &QCoreApplication::quit);
    bar.showWarning(QString::fromLocal8Bit(argv[2]), kWarningShownMs);
    return app.exec();
}
