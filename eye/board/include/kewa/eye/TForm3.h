#pragma once
#include "kewa/eye/BoardServices.h"
#include "kewa/eye/ReminderComposer.h"
#include "kewa/eye/TRestSettings.h"

#include <QColor>
#include <QWidget>

#include <functional>

class QCloseEvent;
class QKeyEvent;
class QLabel;
class QTimer;

namespace kewa::eye {

// The message board: a borderless full-screen window behind the rest screen with the
// corrected clock, the remaining rest time, a reminder sentence every 15 seconds from
// tick 17 to 167, and a status line below it.
class TForm3 : public QWidget
{
    Q_OBJECT

public:
    // elapsedSeconds reads the rest screen's tick number; the board never counts time itself.
    // The settings are copied; the window is sized to the screen, coloured by its width and
    // left hidden, with Timer1 running from here at $KEWA_TICK_MS (default 1000 ms).
    TForm3(const TRestSettings& settings, std::function<int()> elapsedSeconds, BoardServices services,
           QWidget* parent = nullptr);

    // Cream at the widths the rest screen paints cream (1024 and 1280), else light blue.
    static bool UsesCream(int screenWidth);
    static QColor BackgroundColour(int screenWidth);
    void SetBackgroundColour(const QColor& colour);

    // One tick: clock, layout, remaining time, and at a composition tick the reminder
    // and the status line.
    void Timer1Timer();

    // Alt+F4 alone is swallowed (Key set to 0); every other key passes unchanged.
    void FormKeyDown(int& Key, Qt::KeyboardModifiers Shift, Qt::MouseButtons buttons = Qt::NoButton);

    QTimer* Timer1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Refused: on X11 Alt+F4 reaches a window as the window manager's close request, not as
    // a key. The rest program hides and destroys the board itself.
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    int ScreenWidth() const;
    void PlaceReminder(const QString& text);
    void PlaceStatusLine(int elapsedSeconds);

    const TRestSettings m_settings; // a copy: the board may outlive the loader's record
    std::function<int()> m_elapsedSeconds;
    BoardServices m_services;
    ReminderComposer m_composer;
};

} // namespace kewa::eye
