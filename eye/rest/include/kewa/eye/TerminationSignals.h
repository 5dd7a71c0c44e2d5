#pragma once
#include <QObject>

#include <functional>

class QSocketNotifier;

namespace kewa::eye {

// Hands SIGTERM, SIGINT and SIGHUP to `onTermination` from the event loop, so a killed
// rest still releases the keyboard and the pointer on its way out. Whichever loop runs
// delivers it, a message box's own included. One per process.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(std::function<void(int signal)> onTermination, QObject* parent = nullptr);
    ~TerminationSignals() override;

private:
    QSocketNotifier* m_notifier = nullptr;
    std::function<void(int)> m_onTermination;
};

} // namespace kewa::eye
