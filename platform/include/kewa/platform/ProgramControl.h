#pragma once
#include <QStringList>

namespace kewa::platform {

// Starts a program that runs on its own (it outlives us) and ends it again later, for the
// timed program start and stop. Program and arguments never pass through a shell.
class ProgramControl {
public:
    virtual ~ProgramControl() = default;
    // The started program's process id; 0 when it could not be started.
    virtual qint64 start(const QString& program, const QStringList& arguments) = 0;
    // Asks the program started as `id` to end (TERM), with whatever it started in turn;
    // processes that are no longer that program's are left alone.
    virtual void end(qint64 id, const QString& program) = 0;
};

} // namespace kewa::platform
