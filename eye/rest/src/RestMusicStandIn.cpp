/*
 * Stands in for the rest's music player without making any sound. It builds a row of five text
 * buttons, keeps the chosen path and a playing flag, and reports open failures as a message, as a
 * real player would. A click goes first to the caller's onClick hook, which may clear the default
 * action; unless the hook clears it, Stop clears the playing flag.
 */
#include "kewa/eye/RestMusic.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QToolButton>
#include <QWidget>

#include <map>

// A silent player until the media library's player is wired in.
namespace kewa::eye {
namespace {

class SilentRestMusic final : public RestMusic {
public:
    explicit SilentRestMusic(QWidget* parent) : m_bar(new QWidget(parent))
    {
        auto* layout = new QHBoxLayout(m_bar);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        for (const auto& [button, text] : {std::pair{Button::Play, "▶"}, {Button::Pause, "❚❚"}, {Button::Stop, "■"},
                                           {Button::Next, "▶▶"}, {Button::Prev, "◀◀"}}) {
            auto* tool = new QToolButton(m_bar);
            tool->setText(QString::fromUtf8(text));
            layout->addWidget(tool);
            m_buttons[button] = tool;
            const Button pressed = button;
            // Each handler captures its own Button value. doDefault starts true, so with no hook
            // installed Stop still stops, and a hook can cancel that by setting it to false.
            QObject::connect(tool, &QToolButton::clicked, m_bar, [this, pressed] {
                bool doDefault = true;
                if (onClick)
                    onClick(pressed, doDefault);
                if (doDefault && pressed == Button::Stop)
                    stop();
            });
        }
    }
    QWidget* bar() override { return m_bar; }
    void setFileName(const QString& path) override { m_path = path; }
    std::optional<QString> openAndPlay() override
    {
        // The only check is that the path names an existing regular file. On failure the playing
        // flag is left as it was and the message carries the path.
        if (!QFileInfo(m_path).isFile())
            return QStringLiteral("Cannot open music file \"%1\"").arg(m_path);
        m_playing = true;
        return std::nullopt;
    }
    void rewindAndPlay() override { m_playing = true; }
    void stop() override { m_playing = false; }
    bool isStopped() const override { return !m_playing; }
    void setNotify(bool) override {}
    void setButtonsEnabled(Button button, bool enabled) override { m_buttons[button]->setEnabled(enabled); }
    void setAutoEnable(bool) override {}

private:
    QWidget* m_bar;
    std::map<Button, QToolButton*> m_buttons;
    QString m_path;
    bool m_playing = false;
};

} // namespace

std::unique_ptr<RestMusic> makeRestMusic(QWidget* parent)
{
    return std::make_unique<SilentRestMusic>(parent);
}

} // namespace kewa::eye
