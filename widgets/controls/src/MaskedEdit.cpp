#include "kewa/widgets/MaskedEdit.h"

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
}

} // namespace kewa::widgets
