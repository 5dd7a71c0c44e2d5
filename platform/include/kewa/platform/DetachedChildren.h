#pragma once
#include <QHash>
#include <QObject>
#include <QStringList>

namespace kewa::platform {

// Programs that run apart from us: each in a process group (or a session) of its own, so
// no signal sent to us or to our group reaches it, and left running when we end. While we
// run we still hear when each one ends, and collect it. Program and arguments never pass
// through a shell.
class DetachedChildren : public QObject
{
    Q_OBJECT

public:
    enum class Apart {
        Group,   // a process group of its own in our session
        Session, // a session of its own: not even the end of our session reaches it
    };

    explicit DetachedChildren(QObject* parent = nullptr);
    ~DetachedChildren() override; // the children run on

    // The child's process id (also the id of its group); 0 when it could not be started.
    qint64 start(const QString& program, const QStringList& arguments, Apart apart);
    bool isRunning(qint64 id) const { return m_watches.contains(id); }

    // Asks the process group `id` to end (TERM), provided it still holds a process of
    // our session: hours may have passed and the id may name a stranger's group by now.
    static bool endGroup(qint64 id);

signals:
    void ended(qint64 id);

private:
    void collect(qint64 id);
    static void release(QObject* watch);

    QHash<qint64, QObject*> m_watches; // what tells us of each child's end
};

} // namespace kewa::platform
