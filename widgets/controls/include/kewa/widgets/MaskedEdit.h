#pragma once
#include <QLineEdit>

namespace kewa::widgets {

// A password box that shows "$" for each character.
class MaskedEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit MaskedEdit(QWidget* parent = nullptr);

    static constexpr char16_t kMaskCharacter = u'$';
};

} // namespace kewa::widgets
