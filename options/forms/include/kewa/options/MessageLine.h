#pragma once
#include <QString>

class QGroupBox;
class QLineEdit;

namespace kewa::options {

// The switches page's message line, on which every handler of the page reports. Its
// left edge follows the length of the text, so long texts move left over the timed
// switches group, whose caption then gives way.
class MessageLine {
public:
    MessageLine(QLineEdit* edit, QGroupBox* timedGroup) : m_edit(edit), m_timedGroup(timedGroup) {}

    // The text the program last put on the line; the preview hands it to the maxim viewer.
    // What the user types into the line does not change it.
    const QString& current() const { return m_current; }
    void setCurrent(const QString& text) { m_current = text; }
    QLineEdit* editor() const { return m_edit; }

    // Makes the text current and puts it on the line.
    void show(const QString& text);

    // The left edge for a text of this many bytes of its GB2312 form.
    static int leftEdgeFor(int bytes) { return (380 - 5 * bytes) / 2 + 2; }

    static inline const QString kTimedCaption = QStringLiteral("定时开关");

private:
    QLineEdit* m_edit;
    QGroupBox* m_timedGroup;
    QString m_current;
};

} // namespace kewa::options
