#pragma once
#include <QApplication>
#include <QObject>
#include <QTest>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kewa::testing {

// For mains of the form `PROGRAM SUITE [QtTest options]`: the suite named by the first
// argument, or none after printing the usage with the known suites.
template <typename Factory>
typename std::map<std::string, Factory>::const_iterator chooseSuite(const std::map<std::string, Factory>& suites,
                                                                    int argc, char** argv)
{
    const auto suite = argc > 1 ? suites.find(argv[1]) : suites.end();
    if (suite == suites.end()) {
        std::fprintf(stderr, "usage: %s SUITE [options]; suites:", argv[0]);
        for (const auto& known : suites)
            std::fprintf(stderr, " %s", known.first.c_str());
        std::fputc('\n', stderr);
    }
    return suite;
}

// Makes the application, then the suite's test object, and runs it with the options that
// follow the suite's name.
inline int runSuite(int argc, char** argv, const std::function<std::unique_ptr<QObject>()>& makeTest)
{
    std::vector<char*> arguments{argv[0]};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    int count = static_cast<int>(arguments.size());
    QApplication app(count, arguments.data());
    const std::unique_ptr<QObject> test = makeTest();
    return QTest::qExec(test.get(), count, arguments.data());
}

} // namespace kewa::testing
