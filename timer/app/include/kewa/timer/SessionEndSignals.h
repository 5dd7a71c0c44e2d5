#pragma once
#include <QObject>

class QSocketNotifier;

namespace kewa::timer {

// TERM, INT and HUP (a session ending, a user's Ctrl+C) handed to the event loop as a Qt
// signal, so the timer records its end before it goes. The signal mask is left alone:
// the programs the timer starts inherit it.
class SessionEndSignals : public QObject
{
    Q_OBJECT

public:
    explicit SessionEndSignals(QObject* parent = nullptr);
    ~SessionEndSignals() override;

signals:
    void received();

private:
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace kewa::timer
