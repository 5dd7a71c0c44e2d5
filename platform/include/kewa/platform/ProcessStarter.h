#pragma once
#include <QStringList>

namespace kewa::platform {

// Starts a program without waiting for it; program and arguments are kept apart and
// never pass through a shell.
class ProcessStarter {
public:
    virtual ~ProcessStarter() = default;
    virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;
};

} // namespace kewa::platform
