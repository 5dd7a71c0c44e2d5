/*
 * Converts the store's values to and from the text of a registry export file for a single key.
 * formatRegFile writes the header, one key line and one line per value; text is quoted unless it
 * holds control characters, and then it is written as UTF-16 bytes. decodeRegFile turns file bytes
 * into text. parseRegFile checks that text line by line, accepts only the store's own key and the
 * three kinds the store keeps, and returns the values in file order. Every parse problem leaves as
 * a StoreError prefixed with its line.
 */
#include "kewa/store/RegFile.h"

#include "kewa/store/ValueKinds.h"

#include <QStringDecoder>
#include <QStringList>

namespace kewa::store {
namespace {

const QString kHeader = QStringLiteral("Windows Registry Editor Version 5.00");

// Two lowercase hex digits per byte, comma-separated: bytes 0x0A and 0xFF give "0a,ff", and an
// empty array gives an empty string.
QString hexList(const QByteArray& bytes)
{
    QStringList parts;
    parts.reserve(bytes.size());
    for (char b : bytes)
        parts.append(QStringLiteral("%1").arg(quint8(b), 2, 16, QLatin1Char('0')));
    return parts.join(u',');
}

QString quoted(const QString& text)
{
    QString escaped = text;
    // Backslashes are doubled before quotes are escaped, so the quote escape's own backslash is
    // not doubled again: a"b\c becomes "a\"b\\c". readQuoted reverses exactly these two escapes.
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + escaped + u'"';
}

QString formatData(const Registry::RawValue& value)
{
    switch (value.kind) {
    case ValueKind::Dword:
        // The four little-endian bytes are read as a number and printed as eight hex digits: -1
        // gives dword:ffffffff and 255 gives dword:000000ff.
        return QStringLiteral("dword:%1").arg(quint32(Registry::dwordValue(value.data)), 8, 16, QLatin1Char('0'));
    case ValueKind::Binary:
        return QStringLiteral("hex:") + hexList(value.data);
    case ValueKind::Text: {
        const QString text = QString::fromUtf8(value.data);
        if (!hasControlCharacters(text))
            return quoted(text);
        // Each character becomes two bytes, low byte first, followed by a terminating zero
        // character, so "A" with a control character after it ends in ...,00,00.
        QByteArray utf16;
        for (QChar c : text + QChar(u'\0')) {
            utf16.append(char(c.unicode() & 0xFF));
            utf16.append(char(c.unicode() >> 8));
        }
        return QStringLiteral("hex(1):") + hexList(utf16);
    }
    }
    return {};
}

class ParseError {
public:
    ParseError(int line, QString what) : m_line(line), m_what(std::move(what)) {}
    StoreError toStoreError() const
    {
        return StoreError(QStringLiteral("line %1: %2").arg(m_line).arg(m_what));
    }

private:
    int m_line;
    QString m_what;
};

// Reads a quoted string starting at text[pos] == '"'; leaves pos after the closing quote.
QString readQuoted(const QString& text, int& pos, int line)
{
    QString out;
    ++pos;
    while (pos < text.size()) {
        const QChar c = text[pos++];
        if (c == u'"')
            return out;
        if (c == u'\\') {
            if (pos >= text.size())
                break;
            const QChar next = text[pos++];
            if (next != u'\\' && next != u'"')
                throw ParseError(line, QStringLiteral("unknown escape \\%1").arg(next));
            out.append(next);
        } else {
            out.append(c);
        }
    }
    throw ParseError(line, QStringLiteral("unterminated quoted text"));
}

// Only the digits themselves: number parsers also take signs and "0x", which .reg files never hold.
bool isHexDigits(const QString& text)
{
    for (QChar c : text)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    // An empty string holds no digits, so it fails too; this rejects "dword:" with nothing after
    // it and an empty entry between two commas.
    return !text.isEmpty();
}

QByteArray parseHexList(const QString& list, int line)
{
    QByteArray bytes;
    const QString trimmed = list.trimmed();
    if (trimmed.isEmpty())
        return bytes;
    for (const QString& part : trimmed.split(u',')) {
        const QString byte = part.trimmed();
        // One or two digits per byte: "a" reads as 0x0A, while "100" is rejected rather than cut
        // short.
        if (!isHexDigits(byte) || byte.size() > 2)
            throw ParseError(line, QStringLiteral("'%1' is not a hex byte").arg(byte));
        bytes.append(char(byte.toUInt(nullptr, 16)));
        // Checked after each byte, so the error comes as soon as the list grows past
        // kMaxValueBytes.
        if (bytes.size() > kMaxValueBytes)
            throw ParseError(line, QStringLiteral("a value larger than %1 bytes").arg(kMaxValueBytes));
    }
    return bytes;
}

Registry::RawValue parseValueLine(const QString& text, int line)
{
    int pos = 0;
    const QString name = readQuoted(text, pos, line);
    if (name.isEmpty())
        throw ParseError(line, QStringLiteral("the default value is not supported"));
    // The '=' must follow the closing quote directly; a space before it is an error.
    if (pos >= text.size() || text[pos] != u'=')
        throw ParseError(line, QStringLiteral("'=' expected after the value name"));
    ++pos;
    const QString data = text.mid(pos).trimmed();
    if (data.startsWith(u'"')) {
        // pos is the index just after '='. The data's opening quote is searched for from there, so
        // readQuoted starts on it in the untrimmed line, and dataPos ends just past the closing
        // quote.
        int dataPos = pos + int(text.mid(pos).indexOf(u'"'));
        const QString value = readQuoted(text, dataPos, line);
        if (!text.mid(dataPos).trimmed().isEmpty())
            throw ParseError(line, QStringLiteral("text after the closing quote"));
        return {name, ValueKind::Text, value.toUtf8()};
    }
    if (data.startsWith(QStringLiteral("dword:"), Qt::CaseInsensitive)) {
        const QString digits = data.mid(6);
        if (!isHexDigits(digits) || digits.size() != 8)
            throw ParseError(line, QStringLiteral("'%1' is not an 8-digit hex dword").arg(digits));
        // Exactly eight digits. The unsigned value is cast to 32-bit signed, so ffffffff is stored
        // as -1, kept as four little-endian bytes.
        return {name, ValueKind::Dword, Registry::dwordData(qint32(digits.toUInt(nullptr, 16)))};
    }
    if (data.startsWith(QStringLiteral("hex:"), Qt::CaseInsensitive))
        return {name, ValueKind::Binary, parseHexList(data.mid(4), line)};
    if (data.startsWith(QStringLiteral("hex(1):"), Qt::CaseInsensitive)) {
        const QByteArray utf16 = parseHexList(data.mid(7), line);
        if (utf16.size() % 2 != 0)
            throw ParseError(line, QStringLiteral("hex(1) data of odd length"));
        QString value = QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16.constData()),
                                           utf16.size() / 2);
        // formatData adds one terminating zero character; only that one is dropped, so text
        // written as hex(1) reads back unchanged.
        if (value.endsWith(QChar(u'\0')))
            value.chop(1);
        return {name, ValueKind::Text, value.toUtf8()};
    }
    if (data == u'-')
        throw ParseError(line, QStringLiteral("deleting values is not supported"));
    throw ParseError(line, QStringLiteral("unknown value type in '%1'").arg(data.left(20)));
}

// The first line (from 1) at which a UTF-8 decoder fails; 0 when none does.
int firstUndecodableLine(const QByteArray& bytes, const char* encoding)
{
    int line = 1;
    for (const QByteArray& text : bytes.split('\n')) {
        // Each line gets a fresh decoder, so a failure is pinned to the line that holds it instead
        // of being carried over from earlier bytes.
        QStringDecoder decoder(encoding);
        const QString decoded = decoder.decode(text);
        if (decoder.hasError() || !decoder.isValid())
            return line;
        ++line;
    }
    return 0;
}

} // namespace

QString decodeRegFile(const QByteArray& bytes)
{
    // FF FE marks UTF-16 with the low byte first. The mark is skipped by starting two bytes in,
    // and the division leaves out an odd last byte.
    if (bytes.startsWith("\xFF\xFE"))
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder chinese("GB18030");
    // The decoder is valid only where the Qt build provides GB18030; without it, undecodable UTF-8
    // goes straight to the error.
    if (chinese.isValid()) {
        text = chinese.decode(bytes);
        if (!chinese.hasError())
            return text;
    }
    const int line = firstUndecodableLine(bytes, "UTF-8");
    throw StoreError(QStringLiteral("line %1: neither UTF-8 nor GB18030 text").arg(line));
}

QString formatRegFile(const QString& key, const QList<Registry::RawValue>& values)
{
    // Lines end in \n only; parseRegFile compares key lines against the same kRegRoot + key, so
    // this output parses back for the same key.
    QString out = kHeader + QStringLiteral("\n\n[") + kRegRoot + key + QStringLiteral("]\n");
    for (const Registry::RawValue& value : values)
        out += quoted(value.name) + u'=' + formatData(value) + u'\n';
    return out;
}

QList<Registry::RawValue> parseRegFile(const QString& content, const QString& key)
{
    QString text = content;
    // A UTF-8 byte-order mark survives decoding as U+FEFF; left in place, it would stop the header
    // line from matching.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringList rawLines = text.split(u'\n');
    QList<Registry::RawValue> values;
    bool headerSeen = false;
    bool inKey = false;
    try {
        for (int i = 0; i < rawLines.size(); ++i) {
            // Taken before continuation lines are joined, so an error in a value spread over
            // several lines reports the line where it starts.
            const int lineNumber = i + 1;
            QString line = rawLines[i];
            if (line.endsWith(u'\r'))
                line.chop(1);
            // hex lists continue over lines ending in a backslash
            while (line.endsWith(u'\\') && !line.trimmed().endsWith(u'"') && i + 1 < rawLines.size()) {
                // The trailing backslash is dropped and the next line is appended trimmed, so
                // "hex:01,\" followed by "  02" becomes "hex:01,02".
                line.chop(1);
                QString next = rawLines[++i];
                if (next.endsWith(u'\r'))
                    next.chop(1);
                line += next.trimmed();
            }
            const QString trimmed = line.trimmed();
            if (trimmed.isEmpty() || trimmed.startsWith(u';'))
                continue;
            // The first line that is neither blank nor a comment must be a header; either header
            // form is accepted, and the rest is parsed the same way.
            if (!headerSeen) {
                if (trimmed != kHeader && trimmed != QStringLiteral("REGEDIT4"))
                    throw ParseError(lineNumber, QStringLiteral("not a .reg file (header missing)"));
                headerSeen = true;
                continue;
            }
            if (trimmed.startsWith(u'[')) {
                if (!trimmed.endsWith(u']'))
                    throw ParseError(lineNumber, QStringLiteral("unterminated key line"));
                const QString path = trimmed.mid(1, trimmed.size() - 2);
                // Compared without regard to case. Any other key is an error rather than skipped,
                // so a file that names another key imports nothing.
                inKey = path.compare(kRegRoot + key, Qt::CaseInsensitive) == 0;
                if (!inKey)
                    throw ParseError(lineNumber, QStringLiteral("key '%1' is not the store's key").arg(path));
                continue;
            }
            if (!inKey)
                throw ParseError(lineNumber, QStringLiteral("value outside a key"));
            if (!trimmed.startsWith(u'"'))
                throw ParseError(lineNumber, QStringLiteral("a value line must start with a quoted name"));
            Registry::RawValue value = parseValueLine(trimmed, lineNumber);
            if (const auto problem = valueProblem(value))
                throw ParseError(lineNumber, *problem);
            // Values keep file order, and duplicate names are all kept.
            values.append(std::move(value));
        }
        if (!headerSeen)
            throw ParseError(1, QStringLiteral("not a .reg file (header missing)"));
    } catch (const ParseError& error) {
        throw error.toStoreError();
    }
    return values;
}

} // namespace kewa::store
