#include "components/SymbolTable.h"

#include <QHash>
#include <QPainterPathStroker>
#include <QTransform>
#include <algorithm>

namespace {
const QHash<QString, QString> &table()
{
    static const QHash<QString, QString> entries = {
        {QStringLiteral("checkmark"), QStringLiteral("object-select-symbolic")},
        {QStringLiteral("checkmark.circle.fill"), QStringLiteral("emblem-ok-symbolic")},
        {QStringLiteral("xmark"), QStringLiteral("window-close-symbolic")},
        {QStringLiteral("arrow.right"), QStringLiteral("go-next-symbolic")},
        {QStringLiteral("arrow.down.circle.fill"), QStringLiteral("go-down-symbolic")},
        {QStringLiteral("chevron.backward"), QStringLiteral("go-previous-symbolic")},
        {QStringLiteral("chevron.down"), QStringLiteral("pan-down-symbolic")},
        {QStringLiteral("chevron.up"), QStringLiteral("pan-up-symbolic")},
        {QStringLiteral("arrow.down.right.and.arrow.up.left"), QStringLiteral("view-restore-symbolic")},
        {QStringLiteral("arrow.up.left.and.arrow.down.right"), QStringLiteral("view-fullscreen-symbolic")},
        {QStringLiteral("arrow.left.and.right"), QStringLiteral("object-flip-horizontal-symbolic")},
        {QStringLiteral("plus.magnifyingglass"), QStringLiteral("zoom-in-symbolic")},
        {QStringLiteral("square.and.arrow.up"), QStringLiteral("send-to-symbolic")},
        {QStringLiteral("square.split.2x1"), QStringLiteral("view-dual-symbolic")},
        {QStringLiteral("hand.tap"), QStringLiteral("input-touchpad-symbolic")},
        {QStringLiteral("lock"), QStringLiteral("changes-prevent-symbolic")},
        {QStringLiteral("photo.on.rectangle"), QStringLiteral("image-x-generic-symbolic")},
        {QStringLiteral("folder"), QStringLiteral("folder-symbolic")},
        {QStringLiteral("doc.on.doc"), QStringLiteral("edit-copy-symbolic")},
        {QStringLiteral("square.and.arrow.down"), QStringLiteral("document-save-symbolic")},
    };
    return entries;
}
QPainterPath stroked(const QPainterPath &line, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(line).simplified();
}

QPainterPath capsule(const QRectF &rect)
{
    QPainterPath path;
    const double radius = std::min(rect.width(), rect.height()) / 2;
    path.addRoundedRect(rect, radius, radius);
    return path;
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
    QPainterPath hand = capsule({5.0, 5.0, 3.4, 12});
    hand = hand.united(capsule({9.0, 2.5, 3.4, 14}));
    hand = hand.united(capsule({13.0, 3.5, 3.4, 13}));
    hand = hand.united(capsule({17.0, 6.0, 3.2, 11}));
    QPainterPath palm;
    palm.addRoundedRect(QRectF(5.0, 11.5, 15.2, 11), 5, 5);
    hand = hand.united(palm);
    const QPainterPath thumb = QTransform().translate(5.2, 15.2).rotate(55).map(capsule({-4.6, -1.7, 9.2, 3.4}));
    hand = hand.united(thumb);
    // The outline: the part of the shape within the line width of its edge.
    QPainterPathStroker edge;
    edge.setWidth(3.2);
    edge.setJoinStyle(Qt::RoundJoin);
    return hand.intersected(edge.createStroke(hand)).simplified();
}

const QHash<QString, QPainterPath> &drawings()
{
    static const QHash<QString, QPainterPath> entries = {
        {QStringLiteral("arrow.forward"), forwardArrow()},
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
