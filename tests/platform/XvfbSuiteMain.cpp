/*
 * Picks one platform test suite by name from the command line and runs it with a matching display.
 * Each X11 suite gets a fresh 1024x768 Xvfb server, whose environment is exported into this
 * process before the Qt application exists. WithoutX11 gets the offscreen platform and an empty
 * display string instead.
 */
#include "Suites.h"

#include "kewa/testing/SuiteMain.h"
#include "kewa/testing/XvfbServer.h"

#include <map>
#include <optional>

// Usage: platform_x11_tests SUITE [QtTest options]. The server is started before the
// application, which connects to it; WithoutX11 runs on the offscreen platform instead.
int main(int argc, char** argv)
{
    using Factory = std::unique_ptr<QObject> (*)(const QString&);
    const std::map<std::string, Factory> suites{{"PointerConfiner", makePointerConfinerTest},
                                                {"KeyboardBlocker", makeKeyboardBlockerTest},
                                                {"BellAndScreen", makeBellAndScreenTest},
                                                {"XvfbTools", makeXvfbToolsTest},
                                                {"SkipTaskbar", makeSkipTaskbarTest},
                                                {"WithoutX11", makeWithoutX11Test}};
    const auto suite = kewa::testing::chooseSuite(suites, argc, argv);
    // When chooseSuite finds no suite, the program exits with 2 before any server starts.
    if (suite == suites.end())
        return 2;
    std::optional<kewa::testing::XvfbServer> server;
    if (suite->first == "WithoutX11") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        server.emplace(QSize(1024, 768));
        server->exportToThisProcess();
    }

    return kewa::testing::runSuite(argc, argv,
                                   [&] { return suite->second(server ? server->display() : QString()); });
}
