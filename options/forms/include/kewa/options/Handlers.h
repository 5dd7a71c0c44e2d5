#pragma once
#include <QHash>
#include <QString>

#include <functional>

class QAbstractButton;
class QLineEdit;
class QObject;

namespace kewa::platform {
class Dialogs;
}
namespace kewa::widgets {
class SpinEdit;
}

namespace kewa::options {

// Ties each control to its change handler, the way the settings window needs it:
//
// - A user's change runs the handler; an error in it ends the handler and is shown in
//   the standard message box, and the program goes on.
// - A change made by the program (setChecked, setText, setValue below) runs the same
//   handler at once, and only when the value really changes. Its errors travel up to
//   the handler or loading step that made the change, which they end as well.
class Handlers {
public:
    using Handler = std::function<void()>;

    explicit Handlers(platform::Dialogs& dialogs) : m_dialogs(dialogs) {}

    // Radio buttons: when they become checked. Check boxes: when their state changes.
    void onCheck(QAbstractButton* button, Handler handler);
    // Push and tool buttons: every click.
    void onClick(QAbstractButton* button, Handler handler);
    // Edits and spin edits: every change of the text.
    void onTextChange(QLineEdit* edit, Handler handler);

    void setChecked(QAbstractButton* button, bool checked);
    void setText(QLineEdit* edit, const QString& text);
    void setValue(widgets::SpinEdit* edit, int value);

    // Runs a handler as an event would: errors are shown, not passed on.
    void guarded(const Handler& handler);

private:
    void runBound(QObject* control);

    platform::Dialogs& m_dialogs;
    QHash<QObject*, Handler> m_handlers;
};

} // namespace kewa::options
