// A whole save of the settings program writes about 60 values in one group. Times that
// group on the store against QSettings (IniFormat) writing the same values and syncing.
#include "kewa/bench/Ratio.h"
#include "kewa/store/Registry.h"
#include "kewa/store/ValueNames.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

// The type held in `data` decides which typed write the store uses. QSettings receives the variant
// as it is.
struct Value {
    QString name;
    QVariant data; // int, bool, QString or double
};

// One save's values, 53 in all (11 integers, 11 booleans, 20 indexed paths, 11 strings). They vary
// with `round`: for round 5 every integer is 5, every boolean is false and every string is "value
// 5". The paths contain non-Latin characters, so both stores write text outside Latin-1.
std::vector<Value> aWholeSave(int round)
{
    std::vector<Value> values;
    for (const char* name : {"jiange", "dsz", "xxsj", "tssj", "znzt", "bj", "cxkg", "gjzt", "mrtxs", "mrfdts", "szzt"})
        values.push_back({QString::fromLatin1(name), round % 7});
    for (const char* name : {"fdxs", "tpbj", "tpsj", "tpsf", "yybj", "yysj", "yysb", "mryt", "mrcs", "mrsj", "xgsz"})
        values.push_back({QString::fromLatin1(name), round % 2 == 0});
    for (int i = 0; i < 10; ++i) {
        values.push_back({kewa::store::indexedName("tpwj", i), QStringLiteral("/home/user/图片/风景%1.jpg").arg(i)});
        values.push_back({kewa::store::indexedName("yywj", i), QStringLiteral("/home/user/音乐/曲%1.mid").arg(i)});
    }
    for (const char* name : {"mima", "pmbh", "cxm", "cxks", "cxgs", "dsgj", "jzgj", "mxtp", "mxyy", "mpyy", "bmtp"})
        values.push_back({QString::fromLatin1(name), QStringLiteral("value %1").arg(round)});
    return values;
}

void saveToStore(const QString& path, const std::vector<Value>& values)
{
    kewa::store::Registry registry(path);
    // A failed open ends the program, so no timing is taken on a store that did not open.
    if (!registry.openKey())
        qFatal("%s", qPrintable(registry.lastError()));
    for (const Value& v : values) {
        // Only Int and Bool have typed writers; any other type, including double, is written
        // through `toString`.
        switch (v.data.typeId()) {
        case QMetaType::Int:
            registry.writeInteger(v.name, v.data.toInt());
            break;
        case QMetaType::Bool:
            registry.writeBool(v.name, v.data.toBool());
            break;
        default:
            registry.writeString(v.name, v.data.toString());
        }
    }
    // `closeKey` is inside the timed call, so whatever it takes to finish the save is counted.
    registry.closeKey();
}

void saveToIni(const QString& path, const std::vector<Value>& values)
{
    QSettings settings(path, QSettings::IniFormat);
    // All values go into one group, mirroring the single group on the store side.
    settings.beginGroup(QStringLiteral("Varnel"));
    for (const Value& v : values)
        settings.setValue(v.name, v.data);
    settings.endGroup();
    // QSettings writes lazily; `sync` forces the write to disk inside the timed call, so both
    // sides measure a save that reaches the file.
    settings.sync();
}

// Building the values happens before the timer starts, so only `save` is timed. The median here is
// the upper-middle element of the sorted times: with 300 rounds it is `times[150]`. It does not
// average the two middle values.
template <typename Save>
double medianMicroseconds(int rounds, Save save)
{
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        const auto values = aWholeSave(round);
        QElapsedTimer timer;
        timer.start();
        save(values);
        times.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString storePath = dir.filePath("store.sqlite");
    const QString iniPath = dir.filePath("settings.ini");
    constexpr int kRounds = 300;
    // Warm both files so every timed round is a save over an existing configuration.
    saveToStore(storePath, aWholeSave(0));
    saveToIni(iniPath, aWholeSave(0));

    // Each side is timed over its own file, which was already written before timing began.
    const double store = medianMicroseconds(kRounds, [&](const auto& v) { saveToStore(storePath, v); });
    const double ini = medianMicroseconds(kRounds, [&](const auto& v) { saveToIni(iniPath, v); });
    QTextStream out(stdout);
    out << "whole save of " << aWholeSave(0).size() << " values, median of " << kRounds << " rounds\n";
    out << QStringLiteral("  store (SQLite group)      %1 us\n").arg(store, 9, 'f', 1);
    out << QStringLiteral("  QSettings IniFormat+sync  %1 us\n").arg(ini, 9, 'f', 1);
    // `faster(store, ini)` prints ini divided by store, so "2.0 x faster" means the store took
    // half the time.
    out << "  store is                  " << kewa::bench::faster(store, ini).c_str() << " than QSettings\n";
    return 0;
}
