/*
 * Reads and writes one INI file as a whole through IniContent. read decodes the bytes and records
 * the line end and any reason the file must not be rewritten. write refuses content that carries
 * such a reason, then saves through QSaveFile, so the file is replaced only once every byte is
 * written. The string and integer helpers each read the file afresh, so every call sees what is on
 * disk.
 */
#include "kewa/settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace kewa::settings {
namespace {

QString failure(const QString& path, const QString& reason)
{
    return QStringLiteral("格言文件%1写入失败: %2").arg(path, reason);
}

} // namespace

IniContent IniFile::read() const
{
    QFile file(m_path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return IniContent({}, QStringLiteral("\r\n"), QStringLiteral("文件不能读取(%1)").arg(file.errorString()));
    QString refusal;
    // At most kMaxSize bytes are read. If more remain, the content is still parsed for reading but
    // carries a refusal, so a truncated file is never written back.
    QByteArray bytes = file.read(kMaxSize);
    if (!file.atEnd())
        refusal = QStringLiteral("文件大于 %1 字节").arg(kMaxSize);
    // A UTF-8 byte-order mark is dropped, and write saves UTF-8 without one.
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
        // When GB18030 is unavailable or fails too, the text with its UTF-8 errors is kept for
        // reading but refused for writing; an earlier size refusal stays as it is.
        if (gb.isValid() && !gb.hasError())
            text = other;
        else if (refusal.isEmpty())
            refusal = QStringLiteral("文件不是文本");
    }
    QString lineEnd = QStringLiteral("\r\n");
    // CRLF is chosen whenever the text holds one, and also for text with no newline at all; only
    // files with bare '\n' keep '\n'.
    if (!text.contains(lineEnd) && text.contains(QLatin1Char('\n')))
        lineEnd = QStringLiteral("\n");
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return IniContent(text, lineEnd, refusal);
}

QString IniFile::write(const IniContent& content)
{
    if (!content.refusal().isEmpty())
        return failure(m_path, content.refusal());
    const QFileInfo info(m_path);
    if (!info.absoluteDir().exists())
        return failure(m_path, QStringLiteral("文件夹不存在"));
    // Renaming over a read-only file would succeed; the file's protection is kept.
    if (info.exists() && !info.isWritable())
        return failure(m_path, QStringLiteral("文件只读"));
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return failure(m_path, file.errorString());
    // Always UTF-8, so a file read as GB18030 is converted when it is saved.
    const QByteArray bytes = content.text().toUtf8();
    // A short write discards the temporary file, leaving the old file in place.
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failure(m_path, reason);
    }
    if (!file.commit())
        return failure(m_path, file.errorString());
    // A null text means success; every failure returns its worded message.
    return {};
}

QString IniFile::readString(const QString& section, const QString& key, const QString& fallback) const
{
    return read().string(section, key, fallback);
}

int IniFile::readInteger(const QString& section, const QString& key, int fallback) const
{
    return read().integer(section, key, fallback);
}

QString IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    IniContent content = read();
    if (!content.refusal().isEmpty())
        return failure(m_path, content.refusal());
    content.set(section, key, value);
    return write(content);
}

QString IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    return writeString(section, key, QString::number(value));
}

} // namespace kewa::settings
