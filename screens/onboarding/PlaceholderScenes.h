#pragma once
// The six drawn landscapes that stand in for photos in the onboarding illustrations. Each is
// a pure function of its size: drawn twice at one size it gives the same pixels.

#include <QImage>
#include <QPainterPath>
#include <QSizeF>
#include <span>

class QPainter;

enum class PlaceholderScene { Dusk = 0, Coast, Forest, Night, Dunes, City };

namespace PlaceholderScenes {

constexpr int count = 6;

// The scene a placeholder photo index shows: indexes wrap around the six scenes.
[[nodiscard]] PlaceholderScene forIndex(int index);

// Draws the scene and its finish (grain and vignette) into (0, 0, size). An empty or negative
// size draws nothing.
void paint(QPainter &painter, PlaceholderScene scene, QSizeF size);

// A hill line through the given heights (fractions of the height), closed along the bottom.
[[nodiscard]] QPainterPath ridgePath(std::span<const double> heights, QSizeF size);

// 128 × 128 grey noise, made once per process; drawn at a third of its pixel size.
[[nodiscard]] const QImage &grainTile();

} // namespace PlaceholderScenes
