// A 4000 x 3000 photo shown centred at natural size in the rest screen's 641 x 473 picture
// box: our libjpeg decode of the visible part against QImageReader with a clip rectangle,
// on the same file in the same run. Prints the median time and the peak memory of each.
#include "kewa/bench/Ratio.h"
#include "MediaFixtures.h"
#include "kewa/media/Picture.h"

#include <QGuiApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace kewa::media;

namespace {

// One way of decoding the bench picture: a label for the table and a function that gives the
// decoded image for a path.
struct Variant {
    const char* name;
    std::function<QImage(const QString& path)> run;
};

// Each run is timed whole, and a null image is reported but still timed; the times are sorted and
// the middle one taken, the fifth of nine.
double medianMilliseconds(const Variant& variant, const QString& path, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const QImage image = variant.run(path);
        const auto end = std::chrono::steady_clock::now();
        if (image.isNull())
            std::fprintf(stderr, "%s produced no picture\n", variant.name);
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Reads a field of this process's own /proc/self/status; rfind(field, 0) == 0 tests for a prefix,
// and stol skips the blanks and stops before " kB". Gives -1 when the field is absent.
long statusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::string(field).size()));
    return -1;
}

// In a fresh process: warm up on a tiny file (plugins and code paged in), reset the
// high-water mark, run once, print how far the resident memory rose.
int measureInChild(const Variant& variant, const QString& path, const QString& warmPath)
{
    // The warm-up runs first so that plugin loading does not count toward the rise measured next.
    variant.run(warmPath);
    // Writing 5 to clear_refs resets the process's peak resident size, so VmHWM afterwards
    // reflects only what comes next.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = statusKilobytes("VmRSS:");
    const QImage image = variant.run(path);
    // Prints the peak minus the resident size before the run, in KiB, or -1 when no picture was
    // decoded.
    std::printf("%ld\n", image.isNull() ? -1 : statusKilobytes("VmHWM:") - before);
    return 0;
}

// Starts this same program again with --measure, so each variant is measured in a fresh process,
// and turns the printed KiB into MB.
double peakMegabytes(int index, const QString& path, const QString& warmPath)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--measure"), QString::number(index), path, warmPath});
    child.waitForFinished(-1);
    return child.readAllStandardOutput().trimmed().toDouble() / 1024.0;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QSize box(641, 473);
    const QRect visible = centredView(QSize(4000, 3000), box).source;
    const std::vector<Variant> variants{
        {"kewa loadVisiblePicture (libjpeg crop+skip)",
         [&](const QString& path) { return loadVisiblePicture(path, box).image; }},
        {"QImageReader with setClipRect",
         [&](const QString& path) {
             QImageReader reader(path);
             // The clip is intersected with the image's real size, so a file smaller than 4000 ×
             // 3000 does not get a clip reaching past its edge.
             reader.setClipRect(visible & QRect(QPoint(0, 0), reader.size()));
             return reader.read();
         }},
        {"QImageReader full decode, then copy",
         [&](const QString& path) {
             QImageReader reader(path);
             // Decodes the whole picture first and only then copies out the visible part.
             return reader.read().copy(visible);
         }},
        {"kewa loadPreviewPicture 224x143",
         [&](const QString& path) { return loadPreviewPicture(path, QSize(224, 143)).image; }},
        {"QImageReader setScaledSize 224x143",
         [&](const QString& path) {
             QImageReader reader(path);
             reader.setScaledSize(QSize(224, 143));
             return reader.read();
         }},
    };

    const QStringList args = app.arguments();
    // Child mode needs exactly five arguments: the program, --measure, the variant's index, the
    // picture and the warm-up file.
    if (args.size() == 5 && args[1] == u"--measure")
        return measureInChild(variants.at(args[2].toUInt()), args[3], args[4]);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    const QString warmPath = dir.filePath(QStringLiteral("warm.jpg"));
    if (!testing::writeJpeg(path, testing::photoLikeImage(4000, 3000, 42), 90)
        || !testing::writeJpeg(warmPath, testing::photoLikeImage(64, 48), 90)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }

    // The number of runs comes from the first argument; anything below 1, and any text that is not
    // a number (which gives 0), becomes 1, and 9 is used without an argument.
    const int runs = args.size() > 1 ? std::max(1, args[1].toInt()) : 9;
    for (const Variant& v : variants) // warm-up: plugins loaded, file in the page cache
        v.run(path);

    std::printf("4000 x 3000 JPEG (quality 90, %lld bytes) centred in a 641 x 473 box; median of %d runs\n",
                static_cast<long long>(QFileInfo(path).size()), runs);
    std::printf("%-46s %12s %14s\n", "variant", "median ms", "peak +MB");
    std::vector<double> ms, mb;
    for (std::size_t i = 0; i < variants.size(); ++i) {
        ms.push_back(medianMilliseconds(variants[i], path, runs));
        mb.push_back(peakMegabytes(int(i), path, warmPath));
        std::printf("%-46s %12.2f %14.2f\n", variants[i].name, ms.back(), mb.back());
    }
    // Our memory figure is raised to at least 0.01 MB before comparing, so a rise measured as zero
    // still yields a usable figure.
    auto ratio = [&](const char* what, std::size_t theirs, std::size_t ours) {
        std::printf("%-44s %s, %s\n", what, kewa::bench::faster(ms[ours], ms[theirs]).c_str(),
                    kewa::bench::lighter(std::max(mb[ours], 0.01), mb[theirs]).c_str());
    };
    // The indices follow the order of variants: 0 and 3 are the kewa loads, 1, 2 and 4 the
    // QImageReader ones.
    ratio("kewa visible against QImageReader clip:", 1, 0);
    ratio("kewa visible against QImageReader full:", 2, 0);
    ratio("kewa preview against QImageReader scaled:", 4, 3);
    return 0;
}
