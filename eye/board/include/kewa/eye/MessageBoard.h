#pragma once
#include "kewa/eye/BoardServices.h"
#include "kewa/eye/FlatColourWindow.h"
#include "kewa/eye/ReminderComposer.h"
#include "kewa/eye/RestSettings.h"

#include <QColor>

#include <functional>

class QCloseEvent;
class QKeyEvent;
class QLabel;
class QTimer;

namespace kewa::eye {

// The message board: a borderless full-screen window behind the rest screen with the
// corrected clock, the remaining rest time, a reminder sentence every 15 seconds from
// tick 17 to 167, and a status line below it. The X server paints its colour; each label
// is a small window of its own inside it.
class MessageBoard : public FlatColourWindow
{
    Q_OBJECT

public:
    // elapsedSeconds reads the rest screen's tick number; the board never counts time itself.
    // The settings are copied; the window is sized to the screen, coloured by its width and
    // left hidden, with its tick running from here at $KEWA_TICK_MS (default 1000 ms).
    MessageBoard(const RestSettings& settings, std::function<int()> elapsedSeconds, BoardServices services,
                 QWidget* parent = nullptr);

    // Cream at the widths the rest screen paints cream (1024 and 1280), else light blue.
    static bool usesCream(int screenWidth);
    static QColor backgroundColour(int screenWidth);
    void setBackgroundColour(const QColor& colour);

    // One tick: clock, layout, remaining time, and at a composition tick the reminder
    // and the status line.
    void onTick();

    // Alt+F4 alone is swallowed (the key set to 0); every other key passes unchanged.
    void handleKeyDown(int& key, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);

    QTimer* tickTimer() const { return m_tickTimer; }
    QLabel* date() const { return m_date; }
    QLabel* healthNote() const { return m_healthNote; }
    QLabel* reminder() const { return m_reminder; }
    QLabel* hourMinute() const { return m_hourMinute; }
    QLabel* seconds() const { return m_seconds; }
    QLabel* remaining() const { return m_remaining; }
    QLabel* okMark() const { return m_okMark; }
    QLabel* statusLine() const { return m_statusLine; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Refused: on X11 Alt+F4 reaches a window as the window manager's close request, not as
    // a key. The rest program hides and destroys the board itself.
    void closeEvent(QCloseEvent* event) override;

private:
    void fillScreen();
    void updateLabels();
    int screenWidth() const;
    void placeReminder(const QString& text);
    void placeStatusLine(int elapsedSeconds);

    const RestSettings m_settings; // a copy: the board may outlive the loader's record
    std::function<int()> m_elapsedSeconds;
    BoardServices m_services;
    ReminderComposer m_composer;
    QTimer* m_tickTimer = nullptr;
    QLabel* m_date = nullptr;       // year, month, day
    QLabel* m_healthNote = nullptr;
    QLabel* m_reminder = nullptr;
    QLabel* m_hourMinute = nullptr;
    QLabel* m_seconds = nullptr;
    QLabel* m_remaining = nullptr;  // the rest's remaining time
    QLabel* m_okMark = nullptr;
    QLabel* m_statusLine = nullptr;
};

} // namespace kewa::eye
