#pragma once
#include <QList>
#include <QObject>
#include <QStringList>

class QProcess;

namespace kewa::platform {

// Programs we start and must be able to end again, each with whatever it starts in turn:
// every program runs in a process group of its own (and receives TERM should we die
// first). Ending asks a group with TERM and kills it with KILL once the grace period
// has passed; nothing here waits, except on the way out (endAllAndWait, the destructor).
class ProcessGroups : public QObject
{
    Q_OBJECT

public:
    static constexpr int kGraceMs = 1000;

    explicit ProcessGroups(QObject* parent = nullptr);
    ~ProcessGroups() override; // endAllAndWait()

    // Starts the program without waiting for it; program and arguments never pass
    // through a shell. Returns its process id, or 0 when no process could be made.
    qint64 start(const QString& program, const QStringList& arguments);

    // Asks every group to end; returns at once.
    void endAll();
    // Asks every group to end, waits up to the grace period, kills what is left and
    // collects it. For the way out, where waiting is fine.
    void endAllAndWait();

    // The programs started here that have not been seen to end yet.
    QList<qint64> running() const;
    bool isEmpty() const { return m_processes.isEmpty(); }

signals:
    // A program started here has ended (or could not run after all).
    void ended(qint64 id);
    // The last program of the set has ended.
    void allEnded();

private:
    void forget(QProcess* process);

    QList<QProcess*> m_processes;
};

} // namespace kewa::platform
