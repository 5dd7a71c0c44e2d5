/*
 * A line edit with two auto-repeating arrow buttons laid over its right edge. The buttons and the
 * Up and Down keys step the number by one through setValue, which clamps the number and sets the
 * text only when it changes. value() parses the text and falls back to the minimum, so stepping
 * from text that is not a number starts at the minimum.
 */
#include "kewa/widgets/SpinEdit.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace kewa::widgets {
namespace {

constexpr int kButtonWidth = 15;

QToolButton* makeArrowButton(QWidget* parent, Qt::ArrowType arrow)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // Clicking a button does not take the focus, so it triggers no focus-out clamp.
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::ArrowCursor);
    return button;
}

} // namespace

SpinEdit::SpinEdit(QWidget* parent)
    : QLineEdit(parent),
      m_up(makeArrowButton(this, Qt::UpArrow)),
      m_down(makeArrowButton(this, Qt::DownArrow))
{
    // Digits, signs and the decimal point may be typed; whether the result is a whole
    // number is for whoever reads the text to decide.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9+\\-.]*")), this));
    // The right margin keeps the typed text out from under the buttons.
    setTextMargins(0, 0, kButtonWidth, 0);
    connect(m_up, &QToolButton::clicked, this, &SpinEdit::stepUp);
    connect(m_down, &QToolButton::clicked, this, &SpinEdit::stepDown);
    placeButtons();
}

void SpinEdit::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

int SpinEdit::value() const
{
    bool ok = false;
    const int number = text().toInt(&ok, 10);
    // For example, "1.5" or "+-" fail toInt and read as the minimum.
    return ok ? number : m_minimum;
}

int SpinEdit::clamped(int number) const
{
    // Equal limits mean no limits: setRange(0, 0) lets any number through.
    if (m_minimum == m_maximum)
        return number;
    return std::clamp(number, m_minimum, m_maximum);
}

void SpinEdit::setValue(int number)
{
    const QString shown = QString::number(clamped(number));
    // Comparing with the current text means an unchanged value emits no textChanged.
    if (shown != text())
        setText(shown);
}

void SpinEdit::stepUp()
{
    if (!isReadOnly())
        setValue(value() + 1);
}

void SpinEdit::stepDown()
{
    if (!isReadOnly())
        setValue(value() - 1);
}

void SpinEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up) {
        stepUp();
        return;
    }
    if (event->key() == Qt::Key_Down) {
        stepDown();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void SpinEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // With a range of 1 to 60, "75" becomes "60". Text that is not a number reads as the minimum,
    // which is in range, so it is left as typed.
    if (clamped(value()) != value())
        setValue(value());
}

void SpinEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    // The buttons are placed by hand, not by a layout, so they must follow every resize.
    placeButtons();
}

void SpinEdit::placeButtons()
{
    // The up button takes the top half less a pixel and the down button the rest, both one pixel
    // in from the edges. For example, a height of 21 gives up at y 1 with height 9, and down at y
    // 10 with height 10.
    const int half = height() / 2;
    m_up->setGeometry(width() - kButtonWidth - 1, 1, kButtonWidth, half - 1);
    m_down->setGeometry(width() - kButtonWidth - 1, half, kButtonWidth, height() - half - 1);
}

} // namespace kewa::widgets

#include "kewa/widgets/moc_SpinEdit.cpp"
