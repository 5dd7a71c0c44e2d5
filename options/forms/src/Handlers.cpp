/*
 * Binds controls to handlers. A user's change runs the handler under a guard that shows StoreError
 * and other std::exception failures in a message box. setChecked, setText and setValue instead
 * change a control with its signals blocked, then run its bound handler directly and unguarded, so
 * a failure reaches their caller. The m_handlers table, keyed by control, is how those setters
 * find the handler.
 */
#include "kewa/options/Handlers.h"

#include "kewa/platform/Dialogs.h"
#include "kewa/store/StoreError.h"
#include "kewa/widgets/SpinEdit.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSignalBlocker>

namespace kewa::options {

void Handlers::onCheck(QAbstractButton* button, Handler handler)
{
    m_handlers.insert(button, handler);
    const bool radio = button->autoExclusive();
    QObject::connect(button, &QAbstractButton::toggled, button, [this, handler, radio](bool checked) {
        // A radio button that is switched off by its neighbour has nothing to report.
        if (radio && !checked)
            return;
        guarded(handler);
    });
}

void Handlers::onClick(QAbstractButton* button, Handler handler)
{
    m_handlers.insert(button, handler);
    QObject::connect(button, &QAbstractButton::clicked, button, [this, handler] { guarded(handler); });
}

void Handlers::onTextChange(QLineEdit* edit, Handler handler)
{
    m_handlers.insert(edit, handler);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this, handler] { guarded(handler); });
}

void Handlers::runBound(QObject* control)
{
    const auto found = m_handlers.constFind(control);
    if (found == m_handlers.constEnd())
        return;
    const Handler handler = *found;
    handler();
}

void Handlers::setChecked(QAbstractButton* button, bool checked)
{
    // An unchanged state returns at once and runs no handler.
    if (button->isChecked() == checked)
        return;
    {
        const QSignalBlocker quiet(button);
        button->setChecked(checked);
    }
    // As in onCheck, a radio button being switched off reports nothing; a plain check box reports
    // both ways.
    if (button->autoExclusive() && !checked)
        return;
    runBound(button);
}

void Handlers::setText(QLineEdit* edit, const QString& text)
{
    if (edit->text() == text)
        return;
    {
        const QSignalBlocker quiet(edit);
        edit->setText(text);
    }
    runBound(edit);
}

void Handlers::setValue(widgets::SpinEdit* edit, int value)
{
    // The value is clamped before it is written, so on a 0 to 99 box setValue(box, 120) writes
    // "99".
    setText(edit, QString::number(edit->clamped(value)));
}

void Handlers::guarded(const Handler& handler)
{
    try {
        handler();
    } catch (const store::StoreError& error) {
        m_dialogs.showMessage(error.message());
    } catch (const std::exception& error) {
        m_dialogs.showMessage(QString::fromLocal8Bit(error.what()));
    }
}

} // namespace kewa::options
