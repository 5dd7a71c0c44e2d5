#include "kewa/eye/FileChoice.h"

#include <QRandomGenerator>

namespace kewa::eye {
namespace {

// The first-hour choice names "the first" file; any other names its entry number, 0
// included.
QString missingMessage(MediaKind kind, bool firstHourChoice, int entry)
{
    if (kind == MediaKind::Picture) {
        if (firstHourChoice)
            return QStringLiteral("注意!您选的首幅图片不存在,这是应急替换图片");
        return QStringLiteral("注意!您选的第") + QString::number(entry) + QStringLiteral("幅图片不存在,这是应急替换图片");
    }
    if (firstHourChoice)
        return QStringLiteral("注意!您选的首播音乐不存在,这是应急替换音乐");
    return QStringLiteral("注意!您选的第") + QString::number(entry) + QStringLiteral("首音乐不存在,这是应急替换音乐");
}

} // namespace

int sequentialEntry(int runNumber)
{
    return runNumber % 1000 % 100 % 10;
}

int randomEntry()
{
    return int(QRandomGenerator::global()->bounded(9u));
}

ChosenFile chooseFile(const FileChoiceInput& in)
{
    const quint32 hoursSinceStart = in.uptimeMs / 3600000u;
    const bool firstHourChoice = hoursSinceStart == 0 && in.firstFlag;
    int entry = 0;
    if (!firstHourChoice)
        entry = in.randomFlag ? in.randomEntry() : sequentialEntry(in.runNumber);

    // A negative run number (a wrapped counter) would give a negative digit: no such
    // entry, so the fallback stands in.
    const bool inRange = entry >= 0 && entry < int(in.files.size());
    const QString path = inRange ? in.files[size_t(entry)] : QString();
    if (!path.isEmpty() && in.exists(path))
        return {path, {}, entry};
    return {in.fallback, missingMessage(in.kind, firstHourChoice, entry), entry};
}

} // namespace kewa::eye
