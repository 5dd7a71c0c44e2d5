/*
 * Tick 47 gives 47 - 17 = 30, a multiple of 30, so SetA; tick 32 gives 15, so SetB; tick 18 gives
 * None.
 */
#include "kewa/eye/CompositionTick.h"

namespace kewa::eye {

CompositionTick compositionTick(int elapsedSeconds)
{
    if (elapsedSeconds < 17 || elapsedSeconds > 167 || (elapsedSeconds - 17) % 15 != 0)
        return CompositionTick::None;
    return (elapsedSeconds - 17) % 30 == 0 ? CompositionTick::SetA : CompositionTick::SetB;
}

} // namespace kewa::eye
