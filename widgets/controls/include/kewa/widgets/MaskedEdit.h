#pragma once
#include <QLineEdit>

namespace kewa::widgets {

// A password box that shows "$" for each character. A start text set with setStartText
// is replaced whole by the first key typed into it: its characters are hidden, so the
// user cannot see that typing would append to them.
class MaskedEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit MaskedEdit(QWidget* parent = nullptr);

    void setStartText(const QString& text);

    static constexpr char16_t kMaskCharacter = u'$';

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_startText;
    bool m_holdsStartText = false;
};

} // namespace kewa::widgets
