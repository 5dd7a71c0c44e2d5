/*
 * Hides a password box's text behind the mask character through a proxy style. It also makes the
 * first editing key after setStartText replace the start text whole, by selecting all of it before
 * the key is handled. m_holdsStartText is set by setStartText and cleared by that key or by any
 * text change that leaves the start text.
 */
#include "kewa/widgets/MaskedEdit.h"

#include <QKeyEvent>
#include <QProxyStyle>

namespace kewa::widgets {
namespace {

class DollarMaskStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return MaskedEdit::kMaskCharacter;
        // A delay of 0 never shows a typed character, not even briefly.
        if (hint == SH_LineEdit_PasswordMaskDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

MaskedEdit::MaskedEdit(QWidget* parent) : QLineEdit(parent)
{
    auto* style = new DollarMaskStyle;
    style->setParent(this);
    setStyle(style);
    setEchoMode(QLineEdit::Password);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text != m_startText)
            m_holdsStartText = false;
    });
}

void MaskedEdit::setStartText(const QString& text)
{
    // m_startText is assigned before setText, so the textChanged handler compares against the new
    // start text; the flag is set afterwards.
    m_startText = text;
    setText(text);
    m_holdsStartText = true;
}

void MaskedEdit::keyPressEvent(QKeyEvent* event)
{
    // Printable text, Backspace, Delete and Paste count as edits; arrow and other navigation keys
    // leave the start text held.
    const bool edits = (!event->text().isEmpty() && event->text().at(0).isPrint())
                       || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete
                       || event->matches(QKeySequence::Paste);
    if (m_holdsStartText && edits && !isReadOnly()) {
        m_holdsStartText = false;
        // With everything selected, the base class replaces the whole text, or erases it for
        // Backspace and Delete.
        selectAll();
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace kewa::widgets

#include "kewa/widgets/moc_MaskedEdit.cpp"
