/*
 * Computes the numbers and builds the translated texts for the compression results. The percentage
 * texts go back to saving(), so the pill and a tile's label agree on rounding. The remaining
 * functions work out tile timing, tile scale and scrolling from their arguments alone, without any
 * stored state.
 */
#include "screens/compression/ResultFigures.h"

#include "components/ByteCountFormatter.h"
#include "components/Localization.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <cmath>

double ResultFigures::saving(qint64 originalBytes, qint64 compressedBytes)
{
    if (originalBytes < 1)
        return 0;
    // Negative when the result grew: 1000 bytes becoming 1100 gives −0.1.
    return 1.0 - double(compressedBytes) / double(originalBytes);
}

int ResultFigures::savingPercent(qint64 originalBytes, qint64 compressedBytes)
{
    // std::round rounds halves away from zero.
    return int(std::round(saving(originalBytes, compressedBytes) * 100));
}

QString ResultFigures::savingPill(qint64 originalBytes, qint64 compressedBytes)
{
    const QLocale locale;
    // 1000 bytes becoming 580 shows as -42%, and growth to 1100 shows as 10% without a minus sign.
    const double percent = std::round(saving(originalBytes, compressedBytes) * 100);
    // No "-0%" for a saving that rounds to nothing.
    const double shown = percent == 0 ? 0 : -percent;
    return locale.toString(shown, 'f', 0) + locale.percent();
}

double ResultFigures::fraction(qint64 originalBytes, qint64 compressedBytes)
{
    if (originalBytes < 1)
        return 1;
    return double(compressedBytes) / double(originalBytes);
}

QString ResultFigures::savedText(qint64 originalBytes, qint64 compressedBytes)
{
    // A photo that grew counts as zero bytes saved.
    const qint64 saved = std::max<qint64>(originalBytes - compressedBytes, 0);
    return Localization::format(QCoreApplication::translate("CompressionResultsView", "%@ saved"),
                                {ByteCountFormatter::file(saved)});
}

QString ResultFigures::tileLabel(TileState state, qint64 originalBytes, qint64 compressedBytes)
{
    // Sizes matter only for a compressed tile; the other two states return before reading them.
    switch (state) {
    case TileState::Pending:
        return QCoreApplication::translate("CompressionResultsView", "Compressing");
    case TileState::Unchanged:
        return QCoreApplication::translate("CompressionResultsView", "Didn't compress more");
    case TileState::Compressed:
        break;
    }
    return QCoreApplication::translate("CompressionResultsView", "Compressed") + QStringLiteral(", ")
        + ByteCountFormatter::file(compressedBytes) + QStringLiteral(", ")
        + Localization::format(QCoreApplication::translate("CompressionResultsView", "%d%% smaller"),
                                {savingPercent(originalBytes, compressedBytes)});
}

double ResultFigures::entranceDelay(int position, bool reduceMotion)
{
    if (reduceMotion)
        return 0;
    // Position 5 waits 0.2 s; from position 14 on the wait no longer grows, so a long list is not
    // held up.
    return std::min(position, 14) * 0.04;
}

double ResultFigures::tileScale(bool settled, bool selected, bool hasOutcome, bool flash)
{
    if (settled)
        return 1;
    // The effects add up: a selected tile with an outcome is at 0.97, and at 0.91 during the
    // flash.
    return (selected ? 0.93 : 1.0) + (hasOutcome ? 0.04 : 0.0) - (flash ? 0.06 : 0.0);
}

double ResultFigures::containingContentY(double itemTop, double itemHeight, double contentY, double viewHeight,
                                         double minContentY, double maxContentY)
{
    // With a view of 600 at 100, an item from 700 to 800 ends below the visible 700, so the view
    // moves to 200.
    double to = contentY;
    if (itemTop + itemHeight > contentY + viewHeight)
        to = itemTop + itemHeight - viewHeight;
    // Checked second so that the top edge wins when the item is taller than the view: top 700 and
    // height 800 first give 900, then 700.
    if (itemTop < to)
        to = itemTop;
    // The inner maximum covers content shorter than the view, where maxContentY can lie below
    // minContentY; the result is then minContentY.
    return std::max(minContentY, std::min(to, std::max(minContentY, maxContentY)));
}

QString ResultFigures::percentComplete(double fraction)
{
    return Localization::format(QCoreApplication::translate("CompressionResultsView", "%.0f%% Complete"), {fraction * 100});
}

QString ResultFigures::compressedCount(int count)
{
    return Localization::format(QCoreApplication::translate("CompressionResultsView", "%d Photos Compressed"), {count});
}

QString ResultFigures::unchangedCount(int count)
{
    return Localization::format(QCoreApplication::translate("CompressionResultsView", "%d Photos Didn't Compress More"),
                                {count});
}

#include "moc_ResultFigures.cpp"
