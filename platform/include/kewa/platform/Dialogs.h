#pragma once
#include <QString>

class QColor;
class QFont;

namespace kewa::platform {

// Modal message boxes, titled "kewa", with an OK button. Tests answer them with a
// double that records the texts.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Returns when the user has answered the box.
    virtual void showMessage(const QString& text) = 0;
    // Shows the box and returns at once; it stays until the user answers it. For handlers
    // that must not stop while the user reads, such as a rest's tick.
    virtual void postMessage(const QString& text) = 0;
    // The colour dialog, not preset. True, with the colour chosen, when the user confirms.
    virtual bool chooseColour(QColor& colour) = 0;
    // The font dialog, without size limits. True, with the font chosen, when confirmed.
    virtual bool chooseFont(QFont& font) = 0;
    // A file open dialog without a filter: the chosen file's full path, empty on cancel.
    virtual QString chooseFileToOpen(const QString& title, const QString& folder) = 0;
};

} // namespace kewa::platform
