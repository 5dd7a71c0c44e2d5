/*
 * Gives the tick length: KEWA_TICK_MS when it holds a positive integer, otherwise 1000 ms.
 */
#include "kewa/eye/TimerInterval.h"

#include <QtGlobal>

namespace kewa::eye {

int timerIntervalMs()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("KEWA_TICK_MS", &ok);
    return ok && ms > 0 ? ms : 1000;
}

} // namespace kewa::eye
