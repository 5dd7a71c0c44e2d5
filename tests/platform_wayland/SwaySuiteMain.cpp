/*
 * Runs one named Wayland suite per process inside a sway session started for that run. The first
 * argument chooses a factory from the map, and an unknown name makes main return 2. sway gets the
 * workspace hot keys as config lines and input devices for every suite except WithoutPointer, and
 * its session is exported into this process's environment. The test object is built through a
 * callback, so runSuite decides when it is created.
 */
#include "Suites.h"

#include "kewa/testing/SuiteMain.h"
#include "kewa/testing/SwaySession.h"

#include <map>

// Usage: platform_wayland_tests SUITE [QtTest options]. sway is started before the
// application, which connects to it as a native Wayland client.
int main(int argc, char** argv)
{
    using Factory = std::unique_ptr<QObject> (*)(kewa::testing::SwaySession&);
    const std::map<std::string, Factory> suites{{"KeyboardBlocker", makeKeyboardBlockerTest},
                                                {"PointerConfiner", makePointerConfinerTest},
                                                {"IdleTime", makeIdleTimeTest},
                                                {"SessionChoice", makeSessionChoiceTest},
                                                {"WithoutPointer", makeWithoutPointerTest}};
    const auto suite = kewa::testing::chooseSuite(suites, argc, argv);
    if (suite == suites.end())
        return 2;
    kewa::testing::SwaySession::Options options;
    options.configLines = kewa::testing::workspaceKeys();
    // WithoutPointer needs a seat with no pointer or keyboard, so it is the only suite that runs
    // without devices.
    options.inputDevices = suite->first != "WithoutPointer";
    kewa::testing::SwaySession sway(options);
    sway.exportToThisProcess();

    // The lambda captures sway by reference, which works because sway lives on main's stack until
    // runSuite returns.
    return kewa::testing::runSuite(argc, argv, [&] { return suite->second(sway); });
}
