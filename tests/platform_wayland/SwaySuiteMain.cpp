#include "Suites.h"

#include "kewa/testing/SwaySession.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <map>
#include <vector>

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
    const auto suite = argc > 1 ? suites.find(argv[1]) : suites.end();
    if (suite == suites.end()) {
        std::fprintf(stderr, "usage: %s SUITE [options]; suites:", argv[0]);
        for (const auto& known : suites)
            std::fprintf(stderr, " %s", known.first.c_str());
        std::fputc('\n', stderr);
        return 2;
    }
    kewa::testing::SwaySession::Options options;
    options.configLines = kewa::testing::workspaceKeys();
    options.inputDevices = suite->first != "WithoutPointer";
    kewa::testing::SwaySession sway(options);
    sway.exportToThisProcess();

    std::vector<char*> arguments{argv[0]};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    int count = static_cast<int>(arguments.size());
    QApplication app(count, arguments.data());
    const std::unique_ptr<QObject> test = suite->second(sway);
    return QTest::qExec(test.get(), count, arguments.data());
}
