#include "Suites.h"

#include "kewa/testing/XvfbServer.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <map>
#include <optional>
#include <vector>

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
    const auto suite = argc > 1 ? suites.find(argv[1]) : suites.end();
    if (suite == suites.end()) {
        std::fprintf(stderr, "usage: %s SUITE [options]; suites:", argv[0]);
        for (const auto& known : suites)
            std::fprintf(stderr, " %s", known.first.c_str());
        std::fputc('\n', stderr);
        return 2;
    }
    std::optional<kewa::testing::XvfbServer> server;
    if (suite->first == "WithoutX11") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        server.emplace(QSize(1024, 768));
        server->exportToThisProcess();
    }

    std::vector<char*> arguments{argv[0]};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    int count = static_cast<int>(arguments.size());
    QApplication app(count, arguments.data());
    const std::unique_ptr<QObject> test = suite->second(server ? server->display() : QString());
    return QTest::qExec(test.get(), count, arguments.data());
}
