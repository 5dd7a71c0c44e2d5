#pragma once
#include <QString>

namespace kewa::platform {

// Modal message boxes, titled "kewa", with an OK button. Tests answer them with a
// double that records the texts.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void showMessage(const QString& text) = 0;
};

} // namespace kewa::platform
