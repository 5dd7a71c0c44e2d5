#pragma once
#include <QList>
#include <QObject>
#include <QPoint>

#include <memory>

class QWidget;

namespace kewa::platform {
class ProcessGroups;
}

namespace kewa::eye {

// The screen saver of a rest: a full-screen window of ours above the rest screen, with
// the hack drawing into it. Like a screen saver it goes on the first pointer motion, key
// or click (the rest screen is then seen again); a new start ends the one before, and
// no hack outlives this object.
class RestScreenSaver : public QObject
{
    Q_OBJECT

public:
    explicit RestScreenSaver(QObject* parent = nullptr);
    ~RestScreenSaver() override; // ends every hack, waiting briefly for them

    // Shows the window and starts the hack in it, once the one before has gone. Returns
    // at once. A hack that cannot run takes the window down again.
    void start(const QString& program);
    // Takes the window down and ends the hack; returns at once.
    void stop();
    // Stops and waits (a second at most) until every hack it started has gone.
    void stopAndWait();

    bool isShowing() const;
    // A start waits for the hack before it to go.
    bool isStarting() const { return m_waiting; }
    QWidget* window() const;
    // The hacks started here that have not been seen to end yet.
    QList<qint64> running() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void launch();
    void onHackEnded(qint64 id);

    std::unique_ptr<QWidget> m_window;
    platform::ProcessGroups* m_hacks = nullptr;
    QString m_program;
    bool m_waiting = false; // for the hack before to go, so m_program can start
    qint64 m_current = 0;   // the hack drawing in the window now
    QPoint m_pointerAtStart;
};

} // namespace kewa::eye
