/*
 * Answers symbol names from two constant tables: one gives a theme icon's name, the other a
 * finished vector shape. Both tables are built on first use and then kept. The shapes begin as pen
 * lines or as a union of solid parts and end as filled outlines, so a caller only has to scale and
 * fill them. The tables share no name, and a name missing from one gets an empty answer there.
 */
#include "components/SymbolTable.h"

#include "components/Capsule.h"

#include <QHash>
#include <QPainterPathStroker>
#include <QTransform>
#include <algorithm>

namespace {
const QHash<QString, QString> &table()
{
    static const QHash<QString, QString> entries = {
        {QStringLiteral("checkmark"), QStringLiteral("object-select-symbolic")},
        {QStringLiteral("checkmark.circle.fill"), QStringLiteral("emblem-default-symbolic")},
        {QStringLiteral("arrow.down.circle.fill"), QStringLiteral("go-down-symbolic")},
        {QStringLiteral("chevron.backward"), QStringLiteral("go-previous-symbolic")},
        {QStringLiteral("chevron.down"), QStringLiteral("pan-down-symbolic")},
        {QStringLiteral("chevron.up"), QStringLiteral("pan-up-symbolic")},
        {QStringLiteral("arrow.down.right.and.arrow.up.left"), QStringLiteral("view-restore-symbolic")},
        {QStringLiteral("arrow.up.left.and.arrow.down.right"), QStringLiteral("view-fullscreen-symbolic")},
        {QStringLiteral("arrow.left.and.right"), QStringLiteral("object-flip-horizontal-symbolic")},
        {QStringLiteral("square.and.arrow.up"), QStringLiteral("send-to-symbolic")},
        {QStringLiteral("square.split.2x1"), QStringLiteral("view-dual-symbolic")},
        {QStringLiteral("lock"), QStringLiteral("changes-prevent-symbolic")},
        {QStringLiteral("photo.on.rectangle"), QStringLiteral("image-x-generic-symbolic")},
        {QStringLiteral("folder"), QStringLiteral("folder-symbolic")},
        {QStringLiteral("doc.on.doc"), QStringLiteral("edit-copy-symbolic")},
        {QStringLiteral("square.and.arrow.down"), QStringLiteral("document-save-symbolic")},
    };
    return entries;
}
// Turns a centre line into a shape to fill, reaching half of `width` to each side. Simplifying
// merges overlapping strokes: under the path's odd-even fill rule, places covered twice, such as
// the middle of the cross, could otherwise come out as holes.
QPainterPath stroked(const QPainterPath &line, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(line).simplified();
}

// An arrow pointing to the trailing side: a shaft and an open head.
QPainterPath forwardArrow()
{
    QPainterPath line;
    line.moveTo(3.5, 12);
    line.lineTo(20, 12);
    line.moveTo(13, 5.5);
    line.lineTo(20, 12);
    line.lineTo(13, 18.5);
    return stroked(line, 2.4);
}

// An open hand raised, palm out: four fingers, the thumb to the side, drawn as an outline.
QPainterPath raisedHand()
{
    QPainterPath hand = capsulePath({5.0, 5.0, 3.4, 12});
    hand = hand.united(capsulePath({9.0, 2.5, 3.4, 14}));
    hand = hand.united(capsulePath({13.0, 3.5, 3.4, 13}));
    hand = hand.united(capsulePath({17.0, 6.0, 3.2, 11}));
    QPainterPath palm;
    palm.addRoundedRect(QRectF(5.0, 11.5, 15.2, 11), 5, 5);
    hand = hand.united(palm);
    // The thumb's capsule is centred on the origin, so it turns about its own middle. The
    // transform works from the last call to the first: 55 degrees of rotation, then the move to
    // its place by the palm.
    const QPainterPath thumb = QTransform().translate(5.2, 15.2).rotate(55).map(capsulePath({-4.6, -1.7, 9.2, 3.4}));
    hand = hand.united(thumb);
    // The outline: the part of the shape within the line width of its edge.
    QPainterPathStroker edge;
    edge.setWidth(3.2);
    edge.setJoinStyle(Qt::RoundJoin);
    return hand.intersected(edge.createStroke(hand)).simplified();
}

// A magnifying glass with a plus in its lens.
QPainterPath zoomInGlass()
{
    QPainterPath line;
    line.addEllipse(QPointF(10, 10), 7, 7);
    // The handle starts about 7.35 from the lens centre, within the ring's stroke (5.9 to 8.1), so
    // the two join without a gap.
    line.moveTo(15.2, 15.2);
    line.lineTo(21, 21);
    line.moveTo(10, 6.6);
    line.lineTo(10, 13.4);
    line.moveTo(6.6, 10);
    line.lineTo(13.4, 10);
    return stroked(line, 2.2);
}

// A hand whose forefinger taps, with two rings over its tip.
QPainterPath tappingHand()
{
    QPainterPath line;
    line.moveTo(8.4, 15.6);
    line.lineTo(8.4, 9.6);
    // A half circle from the left end over the top to the right. It must start where the line
    // before it ends, here (8.4, 9.6), because arcTo() bridges any gap with a straight line.
    line.arcTo(QRectF(8.4, 8.0, 3.2, 3.2), 180, -180);
    line.lineTo(11.6, 13.4);
    line.arcTo(QRectF(11.6, 12.0, 2.8, 2.8), 180, -180);
    line.lineTo(14.4, 14.0);
    line.arcTo(QRectF(14.4, 12.6, 2.8, 2.8), 180, -180);
    line.lineTo(17.2, 14.6);
    line.arcTo(QRectF(17.2, 13.4, 2.4, 2.4), 180, -180);
    line.lineTo(19.6, 18);
    line.cubicTo(19.6, 20.6, 18, 22.4, 15.4, 22.4);
    line.lineTo(13.4, 22.4);
    line.cubicTo(11.6, 22.4, 10.6, 21.6, 9.6, 20.4);
    line.lineTo(5.8, 16.6);
    line.cubicTo(5.2, 15.9, 6.4, 14.2, 7.6, 14.9);
    line.lineTo(8.4, 15.6);
    // The rings: arcs around the fingertip.
    line.moveTo(6.8, 7.2);
    // Both rings share the fingertip's centre, (10, 9.6), with radii 4 and 6.5. They run from 143
    // to 37 degrees, evenly about the vertical. The moves before them match their starting points,
    // so no line ties them to the hand.
    line.arcTo(QRectF(6.0, 5.6, 8.0, 8.0), 143, -106);
    line.moveTo(4.8, 5.7);
    line.arcTo(QRectF(3.5, 3.1, 13.0, 13.0), 143, -106);
    return stroked(line, 1.8);
}

// A bold cross.
QPainterPath cross()
{
    QPainterPath line;
    line.moveTo(5, 5);
    line.lineTo(19, 19);
    line.moveTo(19, 5);
    line.lineTo(5, 19);
    return stroked(line, 3.2);
}

const QHash<QString, QPainterPath> &drawings()
{
    static const QHash<QString, QPainterPath> entries = {
        {QStringLiteral("arrow.forward"), forwardArrow()},
        {QStringLiteral("arrow.right"), forwardArrow()},
        {QStringLiteral("plus.magnifyingglass"), zoomInGlass()},
        {QStringLiteral("hand.tap"), tappingHand()},
        {QStringLiteral("xmark"), cross()},
        {QStringLiteral("hand.raised"), raisedHand()},
    };
    return entries;
}
} // namespace

QPainterPath SymbolTable::drawing(const QString &symbol)
{
    return drawings().value(symbol);
}

QStringList SymbolTable::drawnSymbols()
{
    // The order is the hash's own, not that of the list above.
    return drawings().keys();
}

QString SymbolTable::themeName(const QString &symbol)
{
    return table().value(symbol);
}

QStringList SymbolTable::symbols()
{
    return table().keys();
}

#include "moc_SymbolTable.cpp"
