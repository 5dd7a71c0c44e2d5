// The maxim file with 100,000 maxims: what the settings program does with it at start
// (the tidy-up and the box's looks) and what the timer does for one maxim (the counts
// without their keys, then the maxim), each from one read of the file. Against reading
// the file anew for every key, extrapolated from a few hundred such reads, and against
// QSettings (IniFormat) answering the same keys.
#include "kewa/bench/Median.h"
#include "kewa/bench/Ratio.h"
#include "kewa/settings/IniFile.h"
#include "kewa/settings/MaximFile.h"
#include "kewa/testing/MaximFiles.h"
#include "kewa/timer/MaximChoice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr std::array<int, 3> kCounts = {34000, 33000, 33000};
constexpr int kSampledReads = 300;
constexpr int kRuns = 5;

double medianMs(const std::function<void()>& run)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return kewa::bench::median(times);
}

// One key's read from a read of the whole file of its own, as every read was before.
double perKeyReadMs(const QString& path)
{
    const kewa::settings::IniFile file(path);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kSampledReads; ++i)
        file.readString(QStringLiteral("c"), QStringLiteral("c%1").arg(i * 97));
    return double(timer.nsecsElapsed()) / 1e6 / kSampledReads;
}

void report(const char* what, double ours, double theirs, const char* alternative)
{
    std::printf("%-44s %10.1f ms   %-28s %12.1f ms   %s\n", what, ours, alternative, theirs,
                kewa::bench::faster(ours, theirs).c_str());
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString tidy = dir.filePath(QStringLiteral("tidy.ini"));
    const QString uncounted = dir.filePath(QStringLiteral("uncounted.ini"));
    const int total = kCounts[0] + kCounts[1] + kCounts[2];
    if (!kewa::testing::writeNumberedMaximFile(tidy, kCounts, 0, true)
        || !kewa::testing::writeNumberedMaximFile(uncounted, kCounts, 0, false))
        qFatal("cannot write the maxim files");
    std::printf("maxim file: %d maxims, %lld bytes; medians of %d runs\n\n", total,
                static_cast<long long>(QFileInfo(tidy).size()), kRuns);

    const double perKey = perKeyReadMs(tidy);

    // The settings program's start: the tidy-up reads every place and ten beyond each
    // section's last, writes three counts; the looks are six keys more.
    const double start = medianMs([&] {
        kewa::settings::IniFile file(tidy);
        kewa::settings::maxims::tidyUp(file);
        kewa::settings::maxims::readLooks(file);
    });
    const double startPerKey = perKey * (total + 30 + 3 + 6);
    report("settings program's start (tidy-up, looks)", start, startPerKey, "reading the file per key");

    // The timer's maxim: the counts found place by place, then the chosen maxim.
    const double timer = medianMs([&] {
        const kewa::settings::IniContent content = kewa::settings::IniFile(uncounted).read();
        const kewa::timer::MaximCounts counts = kewa::timer::maximCounts(content);
        content.string(QStringLiteral("c"), QStringLiteral("c%1").arg(counts[2] - 1));
    });
    const double timerPerKey = perKey * (total + 3 + 3 + 1);
    report("timer's maxim (counts without their keys)", timer, timerPerKey, "reading the file per key");

    const double qsettings = medianMs([&] {
        QSettings settings(uncounted, QSettings::IniFormat);
        const QString sections[] = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        for (const QString& s : sections) {
            for (int place = 0;; ++place) {
                if (settings.value(s + QLatin1Char('/') + s + QString::number(place)).toString().isEmpty())
                    break;
            }
        }
    });
    report("timer's maxim (counts without their keys)", timer, qsettings, "QSettings (IniFormat)");
    std::printf("\none read per key: %.2f ms\n", perKey);
    return 0;
}
