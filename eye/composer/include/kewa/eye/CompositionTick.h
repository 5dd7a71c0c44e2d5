#pragma once

namespace kewa::eye {

// The board composes at ticks 17, 32, ... 167, every 15 seconds, in two alternating
// sets: A = 17, 47, ... 167 and B = 32, 62, ... 152.
enum class CompositionTick { None, SetA, SetB };

CompositionTick compositionTick(int elapsedSeconds);

} // namespace kewa::eye
