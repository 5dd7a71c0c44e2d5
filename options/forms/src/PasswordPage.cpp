/*
 * Builds the page for changing the password: three masked boxes for the old, new and repeated
 * password, a clear button and a confirm button. Confirm checks the old password against the
 * settings copy, then that both new entries agree, then that the store can encode the new one.
 * Only then does it write and save the new password, putting the old value back if the save fails
 * or throws. Each rejected step shows its own message and clears the boxes it concerns.
 */
#include "kewa/options/PasswordPage.h"

#include "kewa/options/Handlers.h"
#include "kewa/options/PageIcons.h"
#include "kewa/options/PageLook.h"
#include "kewa/options/SettingsModel.h"
#include "kewa/platform/Dialogs.h"
#include "kewa/store/PasswordCodec.h"
#include "kewa/widgets/BevelPanel.h"
#include "kewa/widgets/MaskedEdit.h"

#include <QLabel>
#include <QToolButton>

namespace kewa::options {
namespace {

using widgets::BevelPanel;
using widgets::MaskedEdit;

MaskedEdit* addBox(QWidget* parent, const char* name, int top)
{
    auto* box = new MaskedEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    // The boxes share x 240 and step by 32 (tops 32, 64, 96), so they sit beside the labels placed
    // at 38, 70 and 100.
    box->setGeometry(240, top, 121, 24);
    box->setStartText(PasswordPage::kStartText);
    return box;
}

QToolButton* addButton(QWidget* parent, const char* name, const QRect& geometry, const QIcon& icon)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setIcon(icon);
    // The buttons take no focus, so a click leaves the caret in the box being typed in.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

PasswordPage::PasswordPage(OptionsServices services, Handlers& handlers, QWidget* parent)
    : QWidget(parent), m_services(services)
{
    applyPageLook(this);
    BevelPanel* boxes = addPanel(this, "Panel11", {20, 16, 425, 137});
    QToolButton* icon = addButton(boxes, "SpeedButton11", {8, 8, 33, 33}, icons::key(24));
    icon->setIconSize({24, 24});
    icon->setAutoRaise(true);
    addLabel(boxes, "Label12", {96, 38}, "请输入原来密码");
    addLabel(boxes, "Label13", {96, 70}, "请输入六位密码");
    addLabel(boxes, "Label14", {96, 100}, "再输入一遍密码");
    m_old = addBox(boxes, "Edit6", 32);
    m_new = addBox(boxes, "Edit7", 64);
    m_again = addBox(boxes, "Edit8", 96);

    BevelPanel* buttons = addPanel(this, "Panel12", {20, 184, 425, 73});
    QToolButton* clear = addButton(buttons, "SpeedButton9", {88, 24, 95, 26}, icons::clear(16));
    clear->setText(QStringLiteral("清除重输"));
    clear->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QToolButton* confirm = addButton(buttons, "SpeedButton10", {248, 24, 95, 26}, icons::confirm(16));
    confirm->setText(QStringLiteral("确定设置"));
    confirm->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    handlers.onClick(clear, [this] { onClearClicked(); });
    handlers.onClick(confirm, [this] { onConfirmClicked(); });
}

void PasswordPage::onClearClicked()
{
    m_old->clear();
    m_new->clear();
    m_again->clear();
}

void PasswordPage::onConfirmClicked()
{
    Settings& s = m_services.model.settings();
    platform::Dialogs& dialogs = m_services.dialogs;
    if (m_old->text() != s.password) {
        // A wrong old password clears all three boxes, whereas the mismatched or unusable new
        // entries below keep the old one typed.
        onClearClicked();
        dialogs.showMessage(kWrongOldPassword);
        return;
    }
    if (m_new->text() != m_again->text()) {
        m_new->clear();
        m_again->clear();
        dialogs.showMessage(kNewPasswordsDiffer);
        return;
    }
    // Only a whole number whose stored form fits the store's integers can be kept; any
    // other would be announced as in force and then fail to save.
    try {
        // The encoded result is dropped; the call serves only as the check, and each kind of
        // failure maps to its own message.
        store::encodePassword(m_new->text());
    } catch (const store::PasswordRangeError&) {
        m_new->clear();
        m_again->clear();
        dialogs.showMessage(kTooLarge);
        return;
    } catch (const store::ConversionError&) {
        m_new->clear();
        m_again->clear();
        dialogs.showMessage(kNotANumber);
        return;
    }

    // Saved before it is announced, so a save that fails is never reported as in force.
    const QString previous = s.password;
    s.password = m_new->text();
    bool saved = false;
    try {
        saved = m_services.model.saveSettings(kPasswordChanged);
    } catch (...) {
        s.password = previous;
        // The copy is restored before rethrowing, so the settings in memory never keep a password
        // that was not stored.
        throw;
    }
    if (!saved) {
        s.password = previous;
        dialogs.showMessage(kNotLoaded);
        return;
    }
    dialogs.showMessage(kNewPasswordInForce);
}

} // namespace kewa::options

#include "kewa/options/moc_PasswordPage.cpp"
