#pragma once
#include "kewa/options/OptionsServices.h"

#include <QWidget>

namespace kewa::widgets {
class MaskedEdit;
}

namespace kewa::options {

class Handlers;

// The password page: the old password, the new one twice, and the buttons to clear the
// boxes and to set the new password.
class PasswordPage : public QWidget {
    Q_OBJECT

public:
    PasswordPage(OptionsServices services, Handlers& handlers, QWidget* parent = nullptr);

    static inline const QString kStartText = QStringLiteral("907318");
    static inline const QString kWrongOldPassword = QStringLiteral("原密码输入错误,请重新输入!");
    static inline const QString kNewPasswordsDiffer = QStringLiteral("两次输入密码不同,请重新输入!");
    static inline const QString kNewPasswordInForce = QStringLiteral("您的新密码已经生效!");
    static inline const QString kNotANumber = QStringLiteral("新密码只能是一个整数,请重新输入!");
    static inline const QString kTooLarge = QStringLiteral("新密码数值太大,请重新输入!");
    static inline const QString kNotLoaded = QStringLiteral("设置未能读入,新密码没有保存!");

    void onConfirmClicked(); // "确定设置"
    void onClearClicked();  // "清除重输"

private:
    OptionsServices m_services;
    widgets::MaskedEdit* m_old = nullptr;
    widgets::MaskedEdit* m_new = nullptr;
    widgets::MaskedEdit* m_again = nullptr;
};

} // namespace kewa::options
