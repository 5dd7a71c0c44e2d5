#include "kewa/settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>

namespace kewa::settings {
namespace {

struct Content {
    QStringList lines;
    QString lineEnd = QStringLiteral("\r\n");
    // Why the file must not be written, empty when it may.
    QString refusal;
};

QString failure(const QString& path, const QString& reason)
{
    return QStringLiteral("格言文件%1写入失败: %2").arg(path, reason);
}

Content load(const QString& path)
{
    Content content;
    QFile file(path);
    if (!file.exists())
        return content;
    if (!file.open(QIODevice::ReadOnly)) {
        content.refusal = QStringLiteral("文件不能读取(%1)").arg(file.errorString());
        return content;
    }
    QByteArray bytes = file.read(IniFile::kMaxSize);
    if (!file.atEnd())
        content.refusal = QStringLiteral("文件大于 %1 字节").arg(IniFile::kMaxSize);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);

    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        // Files written on other systems may be in the Chinese code page.
        QStringDecoder gb(QStringLiteral("GB18030").toLatin1().constData());
        QString other;
        if (gb.isValid())
            other = gb.decode(bytes);
        if (gb.isValid() && !gb.hasError())
            text = other;
        else if (content.refusal.isEmpty())
            content.refusal = QStringLiteral("文件不是文本");
    }
    if (!text.contains(QStringLiteral("\r\n")) && text.contains(QLatin1Char('\n')))
        content.lineEnd = QStringLiteral("\n");
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    content.lines = text.split(QLatin1Char('\n'));
    if (!content.lines.isEmpty() && content.lines.last().isEmpty())
        content.lines.removeLast(); // the end of the last line
    return content;
}

// The name of a section header line, or a null text when the line is none.
QString sectionName(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return {};
    const qsizetype end = trimmed.indexOf(QLatin1Char(']'));
    if (end < 0)
        return {};
    return trimmed.mid(1, end - 1).trimmed();
}

bool isKeyLine(const QString& line, const QString& key, QString* value = nullptr)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0 || line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) != 0)
        return false;
    if (value)
        *value = line.mid(equals + 1).trimmed();
    return true;
}

bool isSection(const QString& line, const QString& section)
{
    const QString name = sectionName(line);
    return !name.isNull() && name.compare(section, Qt::CaseInsensitive) == 0;
}

// Index of the first line of the first section named so, or -1.
qsizetype findSection(const QStringList& lines, const QString& section)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (isSection(lines[i], section))
            return i;
    }
    return -1;
}

} // namespace

QString IniFile::readString(const QString& section, const QString& key, const QString& fallback) const
{
    const Content content = load(m_path);
    const qsizetype start = findSection(content.lines, section);
    if (start < 0)
        return fallback;
    QString value;
    for (qsizetype i = start + 1; i < content.lines.size(); ++i) {
        if (!sectionName(content.lines[i]).isNull())
            break;
        if (isKeyLine(content.lines[i], key, &value))
            return value;
    }
    return fallback;
}

int IniFile::readInteger(const QString& section, const QString& key, int fallback) const
{
    const QString value = readString(section, key);
    qsizetype end = 0;
    if (end < value.size() && (value[end] == QLatin1Char('-') || value[end] == QLatin1Char('+')))
        ++end;
    const qsizetype digitsStart = end;
    while (end < value.size() && value[end] >= QLatin1Char('0') && value[end] <= QLatin1Char('9'))
        ++end;
    if (end == digitsStart)
        return fallback;
    bool ok = false;
    const int number = value.left(end).toInt(&ok);
    return ok ? number : fallback;
}

QString IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    return writeString(section, key, QString::number(value));
}

QString IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    Content content = load(m_path);
    if (!content.refusal.isEmpty())
        return failure(m_path, content.refusal);

    // A line break in the value would start a line of its own.
    QString flat = value;
    flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString line = key + QLatin1Char('=') + flat;

    QStringList& lines = content.lines;
    const qsizetype start = findSection(lines, section);
    if (start < 0) {
        lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines.append(line);
    } else {
        qsizetype end = start + 1;
        bool replaced = false;
        for (; end < lines.size() && sectionName(lines[end]).isNull(); ++end) {
            if (isKeyLine(lines[end], key)) {
                lines[end] = line;
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            // After the section's last line that is not blank.
            qsizetype place = end;
            while (place > start + 1 && lines[place - 1].trimmed().isEmpty())
                --place;
            lines.insert(place, line);
        }
    }

    const QFileInfo info(m_path);
    if (!info.absoluteDir().exists())
        return failure(m_path, QStringLiteral("文件夹不存在"));
    // Renaming over a read-only file would succeed; the file's protection is kept.
    if (info.exists() && !info.isWritable())
        return failure(m_path, QStringLiteral("文件只读"));
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return failure(m_path, file.errorString());
    QByteArray bytes;
    for (const QString& each : lines)
        bytes += (each + content.lineEnd).toUtf8();
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failure(m_path, reason);
    }
    if (!file.commit())
        return failure(m_path, file.errorString());
    return {};
}

} // namespace kewa::settings
