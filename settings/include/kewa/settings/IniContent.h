#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace kewa::settings {

// An INI file's text as read at one moment, with every section and key found by its
// name at once: sections in square brackets, lines key=value, names compared without
// case, the first of repeated sections or keys wins. Lines that are neither section nor
// key are kept as they are and in their order, so the text written back is the text
// read apart from the values set.
class IniContent {
public:
    IniContent() = default;
    // `refusal`: why the text must not be written back, empty when it may.
    IniContent(const QString& text, QString lineEnd, QString refusal = {});

    // A missing section or key gives the default.
    QString string(const QString& section, const QString& key, const QString& fallback = {}) const;
    // The value's leading decimal number (with its sign); the default when there is none.
    int integer(const QString& section, const QString& key, int fallback) const;

    // A line break in the value would start a line of its own: it is written as a blank.
    void set(const QString& section, const QString& key, const QString& value);
    void setInteger(const QString& section, const QString& key, int value);

    // Every line, each followed by the line end the file used.
    QString text() const;
    const QString& refusal() const { return m_refusal; }

private:
    // The lines of one section, its header first; the lines before the first section
    // make a block without header.
    struct Block {
        QStringList lines;
        QHash<QString, qsizetype> keys; // folded name → line of its first occurrence
    };

    const Block* findBlock(const QString& section) const;
    static void addLine(Block& block, QString line);

    std::vector<Block> m_blocks = std::vector<Block>(1); // the lines before the first section
    QHash<QString, std::size_t> m_sections; // folded name → first block of that name
    QString m_lineEnd = QStringLiteral("\r\n");
    QString m_refusal;
};

} // namespace kewa::settings
