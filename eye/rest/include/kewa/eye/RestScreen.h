#pragma once
#include "kewa/eye/FileChoice.h"
#include "kewa/eye/RestServices.h"
#include "kewa/media/MediaTypes.h"
#include "kewa/eye/RestSettings.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressBar;
class QTimer;

namespace kewa::media {
class MediaPlayer;
class MediaPlayerBar;
} // namespace kewa::media

namespace kewa::eye {

class PictureBox;
class RestScreenSaver;

// The rest screen: a top-most ellipse with the picture, the motto line, the message
// line, the progress bar, the music player and the password box. Its tick drives the
// whole rest (also while it stays hidden behind the blue screen) and ends the program,
// as does a correct password.
class RestScreen : public QWidget
{
    Q_OBJECT

public:
    // `settings` must outlive the window; only completeRests changes.
    RestScreen(RestSettings& settings, RestServices services, QWidget* parent = nullptr);
    ~RestScreen() override;

    void start(); // starts the tick
    // Makes this a child of the full-screen board, at the same place on the screen.
    void embedIn(QWidget& board);

    // The rest's tick.
    void onTick();
    // Alt+F4 alone is swallowed (the key set to 0); Esc reveals the password box.
    void handleKeyDown(int& key, Qt::KeyboardModifiers modifiers);
    void onTargetAreaDoubleClicked();
    void onPlayerBarExited();
    void onPasswordEdited();
    void onPlayerNotified();
    void onPlayerBarClicked(media::MediaButton button, bool& doDefault);

    // Ends the screen saver and every hack it started, before the program goes.
    void endScreenSaver();

    // The target area's rectangle on the screen, from the window's current position.
    QRect targetAreaOnScreen() const;
    // The part of it left of the player and the password box, where a box can be
    // answered without covering them.
    QRect reachableBesideControls() const;
    // The sound device behind the player bar's buttons.
    media::MediaPlayer& player() { return *m_player; }

    // The tick number, and the ticks that ran to their end.
    int elapsedSeconds() const { return m_elapsedSeconds; }
    int completedTicks() const { return m_completedTicks; }

    PictureBox* picture() const { return m_picture; }
    QLabel* motto() const { return m_motto; }
    QLabel* targetArea() const { return m_targetArea; }
    QLabel* notice() const { return m_notice; }
    QProgressBar* progress() const { return m_progress; }
    media::MediaPlayerBar* playerBar() const { return m_playerBar; }
    QLineEdit* passwordBox() const { return m_passwordBox; }
    QTimer* tickTimer() const { return m_tickTimer; }
    RestScreenSaver* screenSaver() const { return m_screenSaver; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Refused: on X11 Alt+F4 reaches the window as the window manager's close request once
    // the keyboard is free, not as a key. The program hides the window itself at its end.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where the window's top left lies on the screen, as a window or inside the board.
    QPoint originOnScreen() const;
    void createControls();
    void setUpRest();
    void applyLayout();
    void chooseContent();
    ChosenFile choiceFor(MediaKind kind) const;
    bool choosePicture();
    void chooseMusic();
    void revealPasswordBox();
    bool startMusic();
    void showMotto(int motto);
    void setMotto(const QString& text);
    void endCompleteRest();
    void exitWithPassword();
    void endProgram(const std::optional<QString>& storeError);
    int restSeconds() const { return m_settings.restSeconds; }

    RestSettings& m_settings;
    RestServices m_services;
    QWidget* m_client = nullptr;
    PictureBox* m_picture = nullptr;
    QLabel* m_motto = nullptr;
    QLabel* m_targetArea = nullptr;
    QLabel* m_notice = nullptr;
    QProgressBar* m_progress = nullptr;
    media::MediaPlayerBar* m_playerBar = nullptr;
    QLineEdit* m_passwordBox = nullptr;
    QTimer* m_tickTimer = nullptr;
    media::MediaPlayer* m_player = nullptr;
    RestScreenSaver* m_screenSaver = nullptr;
    int m_elapsedSeconds = 0;
    int m_completedTicks = 0;
    bool m_ending = false;
};

} // namespace kewa::eye
