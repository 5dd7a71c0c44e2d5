/*
 * A proxy style that changes only the password-character hint, so a password-mode line edit using
 * it draws "$" for each typed character.
 */
#pragma once
#include <QProxyStyle>

namespace kewa::eye {

// Masks a password box's characters as "$".
class DollarMaskStyle : public QProxyStyle
{
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '$';
        // Every other hint is answered by the wrapped style.
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace kewa::eye
