#include "Suites.h"

#include "kewa/testing/XvfbServer.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <map>
#include <vector>

// Usage: platform_x11_tests SUITE [QtTest options]. The server is started before the
// application, which connects to it.
int main(int argc, char** argv)
{
    using Factory = std::unique_ptr<QObject> (*)(const QString&);
    const std::map<std::string, Factory> suites{{"PointerConfiner", makePointerConfinerTest},
                                                {"KeyboardBlocker", makeKeyboardBlockerTest},
                                                {"BellAndScreen", makeBellAndScreenTest},
                                                {"XvfbTools", makeXvfbToolsTest}};
    const auto suite = argc > 1 ? suites.find(argv[1]) : suites.end();
    if (suite == suites.end()) {
        std::fprintf(stderr, "usage: %s PointerConfiner|KeyboardBlocker|BellAndScreen|XvfbTools [options]\n", argv[0]);
        return 2;
    }
    kewa::testing::XvfbServer server(QSize(1024, 768));
    server.exportToThisProcess();

    std::vector<char*> arguments{argv[0]};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    int count = static_cast<int>(arguments.size());
    QApplication app(count, arguments.data());
    const std::unique_ptr<QObject> test = suite->second(server.display());
    return QTest::qExec(test.get(), count, arguments.data());
}
