#pragma once
#include "kewa/platform/Dialogs.h"

class QWidget;

namespace kewa::widgets {

// The programs' message box: modal, an OK button, titled with the application's title.
class MessageBoxDialogs final : public platform::Dialogs {
public:
    explicit MessageBoxDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    void showMessage(const QString& text) override;
    // The same box, application-modal but without a nested event loop: timers go on.
    void postMessage(const QString& text) override;
    // Not modal, placed by its OK button.
    void postMessageWithin(const QString& text, const QRect& reachable) override;
    QString askText(const QString& caption, const QString& prompt, const QString& prefilled) override;
    // The toolkit's open-file dialog.
    std::optional<QString> chooseFile(const QString& title, const QString& folder, const QString& filter) override;
    bool chooseColour(QColor& colour) override;
    bool chooseFont(QFont& font) override;

private:
    QWidget* m_parent;
};

inline const QString kApplicationTitle = QStringLiteral("kewa");

} // namespace kewa::widgets
