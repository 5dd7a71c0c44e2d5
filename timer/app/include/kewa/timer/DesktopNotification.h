#pragma once
#include <QString>

#include <functional>

namespace kewa::timer {

// A notification through the desktop's notification service (org.freedesktop.Notifications
// on the session bus), never waited for.
class DesktopNotification {
public:
    // How long a service may take to answer before the text is shown otherwise.
    static constexpr int kAnswerMs = 5000;

    // Shows `text`; when no service answers (no bus, no service, an error, no answer in
    // time) `unanswered` gets the text instead, so a warning is never lost.
    void notify(const QString& text, const std::function<void(const QString&)>& unanswered);

private:
    quint32 m_lastId = 0; // a new warning replaces the one before
};

} // namespace kewa::timer
