#pragma once
#include "kewa/eye/CoverServices.h"
#include "kewa/eye/FlatColourWindow.h"
#include "kewa/eye/RestSettings.h"

#include <QPointer>

class QTimer;

namespace kewa::eye {

class OtherScreenCovers;

// The cover window, the program's main window: a small light-blue square at the centre
// of the screen until its first tick, which either shows the message board with the rest
// screen in front (and hides the cover) or turns the cover into the navy full-screen
// blue screen. Its creation loads the rest settings.
class CoverWindow : public FlatColourWindow
{
    Q_OBJECT

public:
    // Fills `settings` (which must outlive the window); a failure is shown in the error
    // box and the fields not reached keep their initial values.
    CoverWindow(RestSettings& settings, CoverServices services, QWidget* parent = nullptr);

    // The windows the first tick shows; the board may come later than the rest screen.
    // The other screens are covered from the first tick on, in the colour of the rest's
    // backdrop (the board's, or the blue screen's).
    void setRestWindows(QWidget* restScreen, QWidget* board, OtherScreenCovers* otherScreens = nullptr);
    void setBackgroundColour(const QColor& colour);
    // Starts the tick; the program starts it once every window exists.
    void start();

    void onTick();
    // Closing (and a session's log-out) is refused until the last five seconds.
    bool mayClose() const;

    int ticks() const { return m_ticks; }
    void setTicks(int ticks) { m_ticks = ticks; }
    QTimer* tickTimer() const { return m_tickTimer; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void loadSettings();

    RestSettings& m_settings;
    CoverServices m_services;
    QTimer* m_tickTimer = nullptr;
    int m_ticks = 0;
    QPointer<QWidget> m_restScreen;
    QPointer<QWidget> m_board;
    QPointer<OtherScreenCovers> m_otherScreens;
};

} // namespace kewa::eye
