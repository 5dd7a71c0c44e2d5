#pragma once
#include "kewa/options/OptionsServices.h"

#include "kewa/media/MediaTypes.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace kewa::media {
class MediaPlayer;
class MediaPlayerBar;
} // namespace kewa::media
namespace kewa::widgets {
class BevelPanel;
class SpinEdit;
} // namespace kewa::widgets

namespace kewa::options {

class Handlers;
struct Settings;

// The background music page: whether a rest plays music, at random or in turn, and
// which piece the first rest after the computer starts takes; a player to try the ten
// stored pieces and the replacing of one by a file the user picks. Every change is saved
// at once (change code 4) and told on the message panel.
//
// The preview music (Settings::previewMusic) is the path the page treats as loaded; the
// replace button and the first-piece box take it. Loading a piece opens it in the player
// without playing it; the player's buttons play, pause and stop it.
class MusicPage : public QWidget {
    Q_OBJECT

public:
    MusicPage(OptionsServices services, Handlers& handlers, QWidget* parent = nullptr);

    // Shows the loaded music switches; the boxes' handlers run as for a user's change.
    void setUpFromSettings();

    void onShown();          // each time the page becomes active
    void onNumberEdited();   // the music number box
    void onChooseClicked();  // "   选择音乐"
    void onReplaceClicked(); // "   替换音乐"
    void onMusicToggled();   // "选择背景音乐"
    void onRandomToggled();  // "随机播放音乐"
    void onFirstToggled();   // "设定首播歌曲"

    QString message() const;
    media::MediaPlayer* player() const { return m_player; }
    media::MediaPlayerBar* playerBar() const { return m_playerBar; }

private:
    Settings& settings();
    void setMessage(const QString& text);
    // Opens the player's file; a file it cannot open is reported and false returned.
    bool openInPlayer();
    void onPlayerBarClicked(media::MediaButton button, bool& doDefault);

    OptionsServices m_services;
    Handlers& m_handlers;
    QLineEdit* m_pathBox = nullptr;
    widgets::SpinEdit* m_numberBox = nullptr;
    widgets::BevelPanel* m_message = nullptr;
    QToolButton* m_chooseButton = nullptr;
    QToolButton* m_replaceButton = nullptr;
    QCheckBox* m_musicBox = nullptr;
    QCheckBox* m_randomBox = nullptr;
    QCheckBox* m_firstBox = nullptr;
    media::MediaPlayer* m_player = nullptr;
    media::MediaPlayerBar* m_playerBar = nullptr;
};

} // namespace kewa::options
