#pragma once
#include <QObject>

class QSocketNotifier;

namespace kewa::eye {

// Turns SIGTERM, SIGINT and SIGHUP into the end of the event loop, so a killed rest
// still releases the keyboard and the pointer on its way out. One per process.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

private:
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace kewa::eye
