/*
 * Writes a maxim file for tests in an INI-like layout with CRLF line ends. Sections a, b and c
 * hold numbered entries whose text includes the section and place, so a test can tell which entry
 * is shown. A fixed [d] section of settings follows.
 */
#include "kewa/testing/MaximFiles.h"

#include <QSaveFile>

namespace kewa::testing {

QString numberedMaxim(const QString& section, int place)
{
    return QStringLiteral("第%1条%2类格言").arg(place).arg(section);
}

bool writeNumberedMaximFile(const QString& path, const std::array<int, 3>& counts, int firstPlace, bool withCounts)
{
    QString text;
    const QString sections[] = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    for (int i = 0; i < 3; ++i) {
        const QString& s = sections[i];
        text += QLatin1Char('[') + s + QStringLiteral("]\r\n");
        if (withCounts)
            text += s + s + QLatin1Char('=') + QString::number(counts[i]) + QStringLiteral("\r\n");
        // With firstPlace 1 and counts {2, 0, 3}: a gets a1 and a2, b gets nothing, and c gets c1
        // to c3. withCounts first adds count lines such as aa=2.
        for (int place = firstPlace; place < firstPlace + counts[i]; ++place)
            text += s + QString::number(place) + QLatin1Char('=') + numberedMaxim(s, place) + QStringLiteral("\r\n");
    }
    text += QStringLiteral("[d]\r\nfontn=隶书\r\nfonts=16\r\ncolor1=255\r\n");
    QSaveFile file(path);
    // QSaveFile replaces path only on commit, so a failed write leaves any earlier file untouched.
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0 && file.commit();
}

} // namespace kewa::testing
