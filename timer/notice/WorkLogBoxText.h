#pragma once
#include <QString>

namespace kewa::timer {

// The work log as the box shows it: the settings program's ten lines, the newest last,
// read from the store at `storePath` (or what went wrong reading it).
QString workLogBoxText(const QString& storePath);

} // namespace kewa::timer
