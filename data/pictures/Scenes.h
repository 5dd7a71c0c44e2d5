// The nine landscapes the install folder brings along, drawn at any size.
#pragma once
#include <QImage>
#include <QSize>

namespace kewa::pictures {

inline constexpr int kSceneCount = 9;

// Scene 1 to 9; each has its own palette and its own fixed dice.
QImage drawScene(int number, QSize size);

// The daylight scenes and the evening and night scenes.
QImage dawnHills(QSize size);
QImage seaAndClouds(QSize size);
QImage meadowTrees(QSize size);
QImage snowMountains(QSize size);
QImage autumnField(QSize size);
QImage moonOverSea(QSize size);
QImage sunsetLake(QSize size);
QImage duneDusk(QSize size);
QImage auroraLake(QSize size);

} // namespace kewa::pictures
