#pragma once
#include "kewa/eye/FileChoice.h"
#include "kewa/eye/RestServices.h"
#include "kewa/media/MediaTypes.h"
#include "kewa/eye/TRestSettings.h"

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

// The rest screen: a top-most ellipse with the picture, the motto line, the message
// line, the progress bar, the music player and the password box. Its tick drives the
// whole rest (also while it stays hidden behind the blue screen) and ends the program,
// as does a correct password.
class TForm2 : public QWidget
{
    Q_OBJECT

public:
    // `settings` must outlive the window; only CompleteRests changes.
    TForm2(TRestSettings& settings, RestServices services, QWidget* parent = nullptr);
    ~TForm2() override;

    void Start(); // starts Timer1

    // The rest's tick.
    void Timer1Timer();
    // Alt+F4 alone is swallowed (Key set to 0); Esc reveals the password box.
    void FormKeyDown(int& Key, Qt::KeyboardModifiers Shift);
    void Label2DblClick();
    void MediaPlayer1Exit();
    void Edit1Change();
    void MediaPlayer1Notify();
    void MediaPlayer1Click(media::MediaButton Button, bool& DoDefault);

    // Label2's rectangle on the screen, from the window's current position.
    QRect Label2ScreenRect() const;
    // The sound device behind MediaPlayer1's buttons.
    media::MediaPlayer& Player() { return *m_player; }

    int ElapsedSeconds = 0;
    int CompletedTicks = 0;

    PictureBox* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    media::MediaPlayerBar* MediaPlayer1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Refused: on X11 Alt+F4 reaches the window as the window manager's close request once
    // the keyboard is free, not as a key. The program hides the window itself at its end.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void FormCreate();
    void ApplyLayout();
    ChosenFile ChooseFile(MediaKind kind) const;
    bool ChoosePicture();
    void ChooseMusic();
    void RevealPasswordBox();
    bool StartMusic();
    void ShowMotto(int motto);
    void SetMotto(const QString& text);
    void EndCompleteRest();
    void ExitWithPassword();
    void EndProgram(const std::optional<QString>& storeError);
    int N() const { return m_settings.RestSeconds; }

    TRestSettings& m_settings;
    RestServices m_services;
    QWidget* m_client = nullptr;
    media::MediaPlayer* m_player = nullptr;
    bool m_ending = false;
};

} // namespace kewa::eye
