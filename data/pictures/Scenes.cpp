#include "Scenes.h"

namespace kewa::pictures {

QImage drawScene(int number, QSize size)
{
    // The order mixes the moods, so that pictures taken in turn change from rest to rest.
    switch (number) {
    case 1: return dawnHills(size);
    case 2: return seaAndClouds(size);
    case 3: return moonOverSea(size);
    case 4: return meadowTrees(size);
    case 5: return sunsetLake(size);
    case 6: return snowMountains(size);
    case 7: return autumnField(size);
    case 8: return duneDusk(size);
    case 9: return auroraLake(size);
    default: return {};
    }
}

} // namespace kewa::pictures
