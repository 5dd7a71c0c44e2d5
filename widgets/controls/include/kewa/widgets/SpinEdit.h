#pragma once
#include <QLineEdit>

class QToolButton;

namespace kewa::widgets {

// An edit box with up and down buttons whose text is whatever the user typed.
//
// Unlike QSpinBox it does not correct the text while it is typed: every change of the
// text (typing, the buttons, the arrow keys, the program) emits textChanged and the
// owner reads text(). The limits are applied only when the box loses the focus: if the
// text's number lies outside them, the text becomes the nearest limit, which is a change
// like any other. Typing is limited to digits, signs and the decimal point.
class SpinEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit SpinEdit(QWidget* parent = nullptr);

    void setRange(int minimum, int maximum);
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }

    // The text's number; a text that is not a number counts as the minimum.
    int value() const;
    // The number brought inside the limits (when the limits are not equal).
    int clamped(int number) const;
    // Shows the number brought inside the limits, as plain decimal text.
    void setValue(int number);

    void stepUp();
    void stepDown();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeButtons();

    int m_minimum = 0;
    int m_maximum = 100;
    QToolButton* m_up;
    QToolButton* m_down;
};

} // namespace kewa::widgets
