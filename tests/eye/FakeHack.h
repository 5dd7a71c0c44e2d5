#pragma once
#include <QString>
#include <QTemporaryDir>

namespace kewa::testing {

// A stand-in screen hack for tests without an X server: a real program that notes its
// arguments under its process id and then waits, as a hack draws, until it is ended.
class FakeHack {
public:
    FakeHack();
    QString path() const { return m_dir.filePath(QStringLiteral("hack")); }
    // The arguments the hack with this id was started with, once it has noted them.
    QString argumentsOf(qint64 id) const;

private:
    QTemporaryDir m_dir;
};

// Alive: the process exists and is not a zombie waiting to be collected.
bool processAlive(qint64 id);

} // namespace kewa::testing
