#include "kewa/options/MessageLine.h"

#include "kewa/eye/Gb2312Length.h"

#include <QGroupBox>
#include <QLineEdit>

namespace kewa::options {

void MessageLine::show(const QString& text)
{
    m_current = text;
    const int left = leftEdgeFor(eye::gb2312Length(text));
    m_edit->move(left, m_edit->y());
    m_edit->setText(text);
    m_edit->setCursorPosition(0); // the start of a long text stays in view
    m_timedGroup->setTitle(left >= 88 ? kTimedCaption : QString());
}

} // namespace kewa::options
