#pragma once
// The figures and texts of the results screen: savings of one photo and of the whole run, a
// tile's spoken label, the entrance delay and the scale of a tile. A size below one byte counts
// as no saving, so nothing divides by zero.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ResultFigures : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum class TileState { Pending, Compressed, Unchanged };
    Q_ENUM(TileState)

    using QObject::QObject;

    // 1 − compressed / original; 0 when the original is below one byte.
    Q_INVOKABLE [[nodiscard]] static double saving(qint64 originalBytes, qint64 compressedBytes);
    // The saving in whole percent, halves away from zero.
    Q_INVOKABLE [[nodiscard]] static int savingPercent(qint64 originalBytes, qint64 compressedBytes);
    // −s as a percentage without fraction digits in the current locale ("-42%").
    Q_INVOKABLE [[nodiscard]] static QString savingPill(qint64 originalBytes, qint64 compressedBytes);
    // compressed / original, or 1 when the original is below one byte.
    Q_INVOKABLE [[nodiscard]] static double fraction(qint64 originalBytes, qint64 compressedBytes);
    // "%@ saved" with the bytes saved, never negative.
    Q_INVOKABLE [[nodiscard]] static QString savedText(qint64 originalBytes, qint64 compressedBytes);
    [[nodiscard]] static QString tileLabel(TileState state, qint64 originalBytes, qint64 compressedBytes);
    // The same for QML, which passes the state as a number.
    Q_INVOKABLE [[nodiscard]] static QString tileText(int state, double originalBytes, double compressedBytes)
    {
        return tileLabel(TileState(state), qint64(originalBytes), qint64(compressedBytes));
    }
    // Seconds a queued tile waits before its ring appears: 0.04 per position, at most 0.56.
    Q_INVOKABLE [[nodiscard]] static double entranceDelay(int position, bool reduceMotion);
    Q_INVOKABLE [[nodiscard]] static double tileScale(bool settled, bool selected, bool hasOutcome, bool flash);
    // Where a view of viewHeight now at contentY scrolls so that the span from itemTop to
    // itemTop + itemHeight is wholly in it: where it is when it already is, else the least move,
    // kept within [minContentY, maxContentY]. Worked out rather than tried: moving a grid there
    // and back makes and drops the delegates of both places.
    Q_INVOKABLE [[nodiscard]] static double containingContentY(double itemTop, double itemHeight, double contentY,
                                                               double viewHeight, double minContentY, double maxContentY);
    Q_INVOKABLE [[nodiscard]] static QString percentComplete(double fraction);
    Q_INVOKABLE [[nodiscard]] static QString compressedCount(int count);
    Q_INVOKABLE [[nodiscard]] static QString unchangedCount(int count);
};
