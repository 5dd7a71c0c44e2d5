/*
 * Holds an INI text as blocks of lines, one block per section header, and indexes sections and
 * keys by case-folded name, so lookups ignore case while every line, comments and blank lines
 * included, is kept as written. The constructor splits the text and feeds each line through
 * addLine. string and integer read through findBlock. set edits a line in place or appends a
 * section, and text joins every line back with the line end chosen at construction. The refusal
 * text is only carried here, for a writer to check before saving.
 */
#include "kewa/settings/IniContent.h"

namespace kewa::settings {
namespace {

// The name of a section header line, or a null text when the line is none.
QString sectionName(const QString& line)
{
    // Trimming first lets an indented header count, and everything after the first ']' is ignored,
    // so "[ Main ] ;x" names "Main".
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return {};
    const qsizetype end = trimmed.indexOf(QLatin1Char(']'));
    if (end < 0)
        return {};
    return trimmed.mid(1, end - 1).trimmed();
}

// The key of a line key=value, or a null text when the line has no equals sign.
QString keyName(const QString& line)
{
    // Splits at the first '=', so in "a=b=c" the key is "a" and the rest stays in the value.
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return {};
    return line.left(equals).trimmed();
}

QString folded(const QString& name)
{
    return name.toCaseFolded();
}

} // namespace

IniContent::IniContent(const QString& text, QString lineEnd, QString refusal)
    : m_lineEnd(std::move(lineEnd)), m_refusal(std::move(refusal))
{
    // Splits only at '\n'; any '\r' left in the text stays part of its line.
    QStringList lines = text.split(QLatin1Char('\n'));
    // Without this, a text ending in a newline would gain an empty line on each read and write,
    // since text() ends every line with m_lineEnd.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the end of the last line
    for (QString& line : lines) {
        const QString section = sectionName(line);
        if (!section.isNull()) {
            const QString name = folded(section);
            if (!m_sections.contains(name)) // the first of repeated sections wins
                m_sections.insert(name, m_blocks.size());
            // A repeated header still opens its own block, so its lines are kept and written back,
            // but lookups reach only the first.
            m_blocks.emplace_back();
        }
        addLine(m_blocks.back(), std::move(line));
    }
}

void IniContent::addLine(Block& block, QString line)
{
    const QString key = keyName(line);
    // A header "[x]=y" is no key of its section; the first of repeated keys wins.
    if (!key.isNull() && !block.lines.isEmpty()) {
        const QString name = folded(key);
        if (!block.keys.contains(name))
            block.keys.insert(name, block.lines.size());
    }
    block.lines.append(std::move(line));
}

const IniContent::Block* IniContent::findBlock(const QString& section) const
{
    const auto found = m_sections.constFind(folded(section));
    // Section indexes point into m_blocks, which this code only appends to, so a stored index
    // stays valid.
    return found == m_sections.cend() ? nullptr : &m_blocks[*found];
}

QString IniContent::string(const QString& section, const QString& key, const QString& fallback) const
{
    const Block* block = findBlock(section);
    if (!block)
        return fallback;
    const auto found = block->keys.constFind(folded(key));
    if (found == block->keys.cend())
        return fallback;
    const QString& line = block->lines[*found];
    // The value is everything after the first '=', trimmed: "Size = 10 px " gives "10 px".
    return line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
}

int IniContent::integer(const QString& section, const QString& key, int fallback) const
{
    // A missing key reads as empty text, which has no digits and so yields the fallback.
    const QString value = string(section, key);
    qsizetype end = 0;
    if (end < value.size() && (value[end] == QLatin1Char('-') || value[end] == QLatin1Char('+')))
        ++end;
    const qsizetype digitsStart = end;
    // Only a leading sign and the digits after it count: "42px" gives 42, while "+" or "px" give
    // the fallback.
    while (end < value.size() && value[end] >= QLatin1Char('0') && value[end] <= QLatin1Char('9'))
        ++end;
    if (end == digitsStart)
        return fallback;
    bool ok = false;
    // toInt fails beyond 32 bits, so "99999999999" also gives the fallback.
    const int number = value.left(end).toInt(&ok);
    return ok ? number : fallback;
}

void IniContent::set(const QString& section, const QString& key, const QString& value)
{
    QString flat = value;
    // Line breaks inside the value become spaces, because one stored line must hold the whole
    // value.
    flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QString line = key + QLatin1Char('=') + flat;

    const auto foundBlock = m_sections.constFind(folded(section));
    if (foundBlock == m_sections.cend()) {
        // An unknown section is appended after all the others, its header written with the
        // caller's spelling.
        m_sections.insert(folded(section), m_blocks.size());
        m_blocks.emplace_back();
        addLine(m_blocks.back(), QLatin1Char('[') + section + QLatin1Char(']'));
        addLine(m_blocks.back(), std::move(line));
        return;
    }
    Block& block = m_blocks[*foundBlock];
    const auto foundKey = block.keys.constFind(folded(key));
    if (foundKey != block.keys.cend()) {
        // The whole line is rewritten, so the key takes the caller's spelling and any spacing
        // around '=' is lost.
        block.lines[*foundKey] = std::move(line);
        return;
    }
    // After the section's last line that is not blank; only blank lines follow it, so no
    // key's line moves.
    qsizetype place = block.lines.size();
    // Stopping at 1 keeps the header first. Example: lines "[a]", "k=1", "", "" give place 2, so
    // the new line follows "k=1" and the blanks stay after it.
    while (place > 1 && block.lines[place - 1].trimmed().isEmpty())
        --place;
    block.keys.insert(folded(key), place);
    block.lines.insert(place, std::move(line));
}

void IniContent::setInteger(const QString& section, const QString& key, int value)
{
    set(section, key, QString::number(value));
}

QString IniContent::text() const
{
    // The size is summed first so that one reservation holds the whole text.
    qsizetype size = 0;
    for (const Block& block : m_blocks) {
        for (const QString& line : block.lines)
            size += line.size() + m_lineEnd.size();
    }
    QString text;
    text.reserve(size);
    for (const Block& block : m_blocks) {
        for (const QString& line : block.lines)
            text += line + m_lineEnd;
    }
    return text;
}

} // namespace kewa::settings
