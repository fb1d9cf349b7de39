#pragma once
// A capsule: a rectangle whose short sides are half circles, as the symbols and the fills draw it.

#include <QPainterPath>
#include <QRectF>
#include <algorithm>

inline QPainterPath capsulePath(const QRectF &rect)
{
    QPainterPath path;
    const double radius = std::min(rect.width(), rect.height()) / 2;
    path.addRoundedRect(rect, radius, radius);
    return path;
}
