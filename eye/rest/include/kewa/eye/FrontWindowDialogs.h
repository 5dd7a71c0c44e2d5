#pragma once
#include "kewa/platform/Dialogs.h"

#include <functional>

class QWidget;

namespace kewa::eye {

// The standard message box, owned by whichever rest window is in front when it opens, so
// a window manager keeps it above the top-most rest screen instead of behind it.
class FrontWindowDialogs final : public platform::Dialogs {
public:
    void showMessage(const QString& text) override;
    void postMessage(const QString& text) override;
    void postMessageWithin(const QString& text, const QRect& reachable) override;
    QString askText(const QString& caption, const QString& prompt, const QString& prefilled) override;
    // A rest offers no file to choose: always answers as a cancel.
    std::optional<QString> chooseFile(const QString& title, const QString& folder, const QString& filter) override;
    // The rest windows ask for none of these.
    bool chooseColour(QColor&) override { return false; }
    bool chooseFont(QFont&) override { return false; }
    // Answers the window in front, or none; unset, boxes have no owner.
    void setFrontWindow(std::function<QWidget*()> frontWindow) { m_frontWindow = std::move(frontWindow); }

private:
    std::function<QWidget*()> m_frontWindow;
};

} // namespace kewa::eye
