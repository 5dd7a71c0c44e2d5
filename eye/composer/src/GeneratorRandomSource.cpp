/*
 * Each call returns a uniform integer from 0 to 999,999, taken from Qt's shared global generator.
 */
#include "kewa/eye/RandomSource.h"

#include <QRandomGenerator>

namespace kewa::eye {

int GeneratorRandomSource::draw()
{
    return static_cast<int>(QRandomGenerator::global()->bounded(1000000u));
}

} // namespace kewa::eye
