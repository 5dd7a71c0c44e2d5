// qelm: shows the maxim of the maxim file's key "dd" (section "d") in the maxim box, in
// the box's font and colours, until a click or until its time is up. Takes no arguments but --help and --version.
#include "kewa/maximviewer/MaximBox.h"
#include "kewa/platform/CommandLine.h"
#include "kewa/platform/X11OwnPlace.h"
#include "kewa/platform/X11Session.h"
#include "kewa/platform/X11SkipTaskbar.h"
#include "kewa/settings/IniFile.h"
#include "kewa/settings/MaximFile.h"
#include "kewa/store/StoreLocation.h"
#include "kewa/widgets/QtTranslations.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

namespace {

const kewa::platform::ProgramUsage kUsage{
    "qelm", "usage: qelm\n",
    "Shows the maxim of the maxim file kewa.ini (key dd of section d) in the maxim box\n"
    "until a click or for 30 seconds.\n"};

} // namespace

int main(int argc, char* argv[])
{
    if (const auto status = kewa::platform::answerCommandLine(argc, argv, kUsage, argc == 1))
        return *status;
    if (!kewa::platform::prepareX11Session("qelm"))
        return 1;
    QApplication app(argc, argv);
    kewa::widgets::installQtTranslations(app);
    QApplication::setApplicationName(QStringLiteral("qelm"));
    kewa::platform::X11SkipTaskbar skipTaskbar(&app);

    namespace maxims = kewa::settings::maxims;
    const kewa::settings::IniFile file(QDir(kewa::store::installFolder()).filePath(QStringLiteral("kewa.ini")));
    const QString text = file.readString(maxims::kLooks, maxims::kPreviewKey);
    if (text.trimmed().isEmpty()) {
        std::fprintf(stderr, "qelm: no maxim to show in %s\n", qPrintable(file.path()));
        return 0;
    }
    // A shorter time for tests.
    bool valid = false;
    const int showMs = qEnvironmentVariableIntValue("KEWA_MAXIM_TIMEOUT_MS", &valid);
    kewa::maximviewer::MaximBox box(text, maxims::readLooks(file),
                                    valid && showMs > 0 ? std::chrono::milliseconds(showMs)
                                                        : kewa::maximviewer::MaximBox::kDefaultShowTime);
    QObject::connect(&box, &kewa::maximviewer::MaximBox::closed, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    kewa::platform::keepOwnPlace(box);
    box.placeOnScreen();
    box.showNormal();
    return app.exec();
}
