#pragma once
#include <QRect>
#include <QString>

#include <optional>
class QColor;
class QFont;

namespace kewa::platform {

// Modal message boxes, titled "kewa", with an OK button, and the file chooser. Tests
// answer them with a double that records the texts.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Returns when the user has answered the box.
    virtual void showMessage(const QString& text) = 0;
    // Shows the box and returns at once; it stays until the user answers it. For handlers
    // that must not stop while the user reads, such as a rest's tick.
    virtual void postMessage(const QString& text) = 0;
    // Like postMessage, for a pointer held inside `reachable` (screen coordinates): the
    // box's OK button lies there, and the box leaves every other window usable.
    virtual void postMessageWithin(const QString& text, const QRect& reachable)
    {
        Q_UNUSED(reachable);
        postMessage(text);
    }
    // A modal input box with OK and Cancel; returns the text given, or `prefilled` on Cancel.
    virtual QString askText(const QString& caption, const QString& prompt, const QString& prefilled) = 0;
    // Lets the user pick one existing file, starting in folder. filter lists the kinds of
    // file offered, in Qt's form ("Pictures (*.jpg *.bmp);;Icons (*.ico)"); empty offers
    // every file. Returns the full path, or nothing when the user cancels.
    virtual std::optional<QString> chooseFile(const QString& title, const QString& folder,
                                              const QString& filter) = 0;
    // The colour dialog, not preset. True, with the colour chosen, when the user confirms.
    virtual bool chooseColour(QColor& colour) = 0;
    // The font dialog, without size limits. True, with the font chosen, when confirmed.
    virtual bool chooseFont(QFont& font) = 0;
};

} // namespace kewa::platform
