#pragma once
#include <QString>

struct _XDisplay;

// Another program on the same display, on a connection of its own. Grab results are
// named as X names them ("GrabSuccess", "AlreadyGrabbed", ...), so failures read well.
class OtherClient {
public:
    explicit OtherClient(const QString& display);
    ~OtherClient();
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;

    QString grabKeyboard();
    QString grabPointer();
    void ungrab();
    int rootChildren();

    // Asks for the display's bell notices; waitForBell() then waits for one.
    bool watchBell();
    bool waitForBell(int timeoutMs);

private:
    _XDisplay* m_display;
    int m_xkbEventBase = -1;
};
