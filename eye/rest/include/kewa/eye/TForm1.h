#pragma once
#include "kewa/eye/CoverServices.h"
#include "kewa/eye/TRestSettings.h"

#include <QPointer>
#include <QWidget>

class QTimer;

namespace kewa::eye {

// The cover window, the program's main window: a small light-blue square at the centre
// of the screen until its first tick, which either shows the message board with the rest
// screen in front (and hides the cover) or turns the cover into the navy full-screen
// blue screen. Its creation loads the rest settings.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    // Fills `settings` (which must outlive the window); a failure is shown in the error
    // box and the fields not reached keep their initial values.
    TForm1(TRestSettings& settings, CoverServices services, QWidget* parent = nullptr);

    // The windows the first tick shows; the board may come later than the rest screen.
    void SetRestWindows(QWidget* restScreen, QWidget* board);
    void SetBackgroundColour(const QColor& colour);
    // Starts Timer1; the program starts it once every window exists.
    void Start();

    void Timer1Timer();
    // Closing (and a session's log-out) is refused until the last five seconds.
    void FormCloseQuery(bool& CanClose) const;

    int CoverTicks = 0;
    QTimer* Timer1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();

    TRestSettings& m_settings;
    CoverServices m_services;
    QPointer<QWidget> m_restScreen;
    QPointer<QWidget> m_board;
};

} // namespace kewa::eye
