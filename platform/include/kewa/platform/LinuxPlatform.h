#pragma once
#include "kewa/platform/Clock.h"
#include "kewa/platform/DetachedChildren.h"
#include "kewa/platform/OwnerName.h"
#include "kewa/platform/ProcessStarter.h"
#include "kewa/platform/ProgramControl.h"
#include "kewa/platform/Uptime.h"

// The implementations that need no X server.
namespace kewa::platform {

class SystemClock final : public Clock {
public:
    QDateTime now() const override;
};

// CLOCK_BOOTTIME, so time spent suspended counts as the machine running.
class BootUptime final : public Uptime {
public:
    quint32 milliseconds() const override;
};

// The full-name field of the password database entry (up to its first comma).
class PasswdOwnerName final : public OwnerName {
public:
    QString ownerName() const override;
};

class DetachedProcessStarter final : public ProcessStarter {
public:
    bool startDetached(const QString& program, const QStringList& arguments) override;
};

// Programs in a process group of their own that outlive us; ending one ends its group.
class DetachedProgramControl final : public ProgramControl {
public:
    qint64 start(const QString& program, const QStringList& arguments) override;
    void end(qint64 id, const QString& program) override;

private:
    DetachedChildren m_children;
};

} // namespace kewa::platform
