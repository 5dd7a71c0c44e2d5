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

std::optional<QString> FrontWindowDialogs::chooseFile(const QString&, const QString&, const QString&)
{
    return std::nullopt;
}

} // namespace kewa::eye
