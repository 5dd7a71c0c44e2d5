/*
 * Passes each message and text prompt to a message-box helper parented on whatever the
 * front-window callback returns at the moment of the call. When the callback is unset or returns
 * null, the helper gets no parent window. File choice is not offered: it always answers with no
 * file.
 */
#include "kewa/eye/FrontWindowDialogs.h"

#include "kewa/widgets/MessageBoxDialogs.h"

namespace kewa::eye {

void FrontWindowDialogs::showMessage(const QString& text)
{
    widgets::MessageBoxDialogs(m_frontWindow ? m_frontWindow() : nullptr).showMessage(text);
}

void FrontWindowDialogs::postMessage(const QString& text)
{
    widgets::MessageBoxDialogs(m_frontWindow ? m_frontWindow() : nullptr).postMessage(text);
}

void FrontWindowDialogs::postMessageWithin(const QString& text, const QRect& reachable)
{
    widgets::MessageBoxDialogs(m_frontWindow ? m_frontWindow() : nullptr).postMessageWithin(text, reachable);
}

QString FrontWindowDialogs::askText(const QString& caption, const QString& prompt, const QString& prefilled)
{
    return widgets::MessageBoxDialogs(m_frontWindow ? m_frontWindow() : nullptr).askText(caption, prompt, prefilled);
}

std::optional<QString> FrontWindowDialogs::chooseFile(const QString&, const QString&, const QString&)
{
    return std::nullopt;
}

} // namespace kewa::eye
