#pragma once
// The picker's measures: grid columns and cell side, and the album menu panel's size, from the
// space the screen has. Sizes are in points.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class PickerLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // A window narrower than this is a phone.
    static constexpr qreal tabletWidth = 700;
    static constexpr qreal gridSpacing = 1;
    static constexpr qreal menuRowHeight = 64;
    static constexpr qreal menuMaxWidth = 360;
    static constexpr qreal menuMaxHeight = 420;

    Q_INVOKABLE [[nodiscard]] static bool isTablet(qreal windowWidth) { return windowWidth >= tabletWidth; }
    // 3 on a phone; on a tablet 5 when the content is wider than high, else 4.
    Q_INVOKABLE [[nodiscard]] static int columnCount(qreal windowWidth, qreal contentWidth, qreal contentHeight);
    // The side of a square cell: width / columns − 1, never below 0.
    Q_INVOKABLE [[nodiscard]] static qreal cellSide(qreal contentWidth, int columns);
    // min(max(width − 24, 0), 360)
    Q_INVOKABLE [[nodiscard]] static qreal menuWidth(qreal contentWidth);
    // min(max(height − 24, 0), (albums + 1) × 64 + 16, 420): the "All Photos" row and one per album.
    Q_INVOKABLE [[nodiscard]] static qreal menuHeight(qreal contentHeight, int albumCount);
};
