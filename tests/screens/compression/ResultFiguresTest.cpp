// The figures of the results screen and the compression screen's measurements.

#include "screens/compression/CompressionLayout.h"
#include "screens/compression/ResultFigures.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

using State = ResultFigures::TileState;

// Pending and Unchanged take their wording from the state, while Compressed adds the new size and
// the saving. For 2,000,000 to 1,160,000 bytes that is 840,000 / 2,000,000 = 42%, with the size
// rounded to 1.2 MB.
TEST(ResultFiguresTest, TileLabels)
{
    // The default locale is process-wide and decides the decimal separator, so a test that
    // compares size texts sets it itself and doesn't depend on which test ran before.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(ResultFigures::tileLabel(State::Pending, 0, 0), QStringLiteral("Compressing"));
    EXPECT_EQ(ResultFigures::tileLabel(State::Unchanged, 0, 0), QStringLiteral("Didn't compress more"));
    EXPECT_EQ(ResultFigures::tileLabel(State::Compressed, 2'000'000, 1'160'000),
              QStringLiteral("Compressed, 1.2 MB, 42% smaller"));
    // Halves round away from zero; an empty original counts as no saving.
    EXPECT_EQ(ResultFigures::tileLabel(State::Compressed, 200, 99), QStringLiteral("Compressed, 99 bytes, 51% smaller"));
    EXPECT_EQ(ResultFigures::tileLabel(State::Compressed, 0, 10), QStringLiteral("Compressed, 10 bytes, 0% smaller"));
}

TEST(ResultFiguresTest, SavingsNeverDivideByZero)
{
    // The fraction is what remains, compressed / original, while the percentage is what was saved:
    // 580 of 1000 gives 0.58 and 42. A saving of 5 in 1000 is 0.5% and rounds up to 1. The pill
    // has a minus sign only when the percentage isn't zero. With an original of 0 the fraction is
    // 1.0, as if nothing had changed. The last row exceeds the 32-bit range, so sizes must stay
    // qint64.
    struct Case { qint64 original, compressed; int percent; double fraction; const char *pill; const char *saved; };
    const Case cases[] = {
        {1000, 580, 42, 0.58, "-42%", "420 bytes saved"},
        {1000, 995, 1, 0.995, "-1%", "5 bytes saved"},
        {1000, 1000, 0, 1.0, "0%", "0 bytes saved"},
        {0, 0, 0, 1.0, "0%", "0 bytes saved"},
        {0, 500, 0, 1.0, "0%", "0 bytes saved"},          // never a negative size
        {3'000'000'000LL, 1'500'000'000LL, 50, 0.5, "-50%", "1.5 GB saved"},
    };
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.original);
        EXPECT_EQ(ResultFigures::savingPercent(c.original, c.compressed), c.percent);
        EXPECT_DOUBLE_EQ(ResultFigures::fraction(c.original, c.compressed), c.fraction);
        EXPECT_EQ(ResultFigures::savingPill(c.original, c.compressed), QString::fromUtf8(c.pill));
        EXPECT_EQ(ResultFigures::savedText(c.original, c.compressed), QString::fromUtf8(c.saved));
    }
}

TEST(ResultFiguresTest, EntranceDelayAndTileScale)
{
    // Each index adds 0.04 up to 14: 3 × 0.04 = 0.12 and 14 × 0.04 = 0.56. A true second argument
    // removes the delay whatever the index, as with 40.
    EXPECT_DOUBLE_EQ(ResultFigures::entranceDelay(0, false), 0);
    EXPECT_DOUBLE_EQ(ResultFigures::entranceDelay(3, false), 0.12);
    EXPECT_DOUBLE_EQ(ResultFigures::entranceDelay(14, false), 0.56);
    EXPECT_DOUBLE_EQ(ResultFigures::entranceDelay(15, false), 0.56);   // beyond 14 all wait the longest
    EXPECT_DOUBLE_EQ(ResultFigures::entranceDelay(40, true), 0);

    // The first flag outranks the others: with all four set the scale is still 1. With it clear,
    // the second flag must be set for the tile to shrink, and the last two then choose between
    // 0.93, 0.91 and 0.97.
    EXPECT_DOUBLE_EQ(ResultFigures::tileScale(true, true, true, true), 1);
    EXPECT_DOUBLE_EQ(ResultFigures::tileScale(false, true, false, false), 0.93);   // queued
    EXPECT_DOUBLE_EQ(ResultFigures::tileScale(false, true, true, true), 0.91);     // flashing
    EXPECT_DOUBLE_EQ(ResultFigures::tileScale(false, true, true, false), 0.97);
    EXPECT_DOUBLE_EQ(ResultFigures::tileScale(false, false, false, false), 1);
}

TEST(CompressionLayoutTest, BubbleShowsTruncatedSinglePrecisionPercent)
{
    // The percentage is cut, not rounded, so 0.567 shows 56 and 0.999 doesn't yet claim 100.
    // Cutting 0.29 × 100 in double would give 28, which is why the product has to be taken in
    // single precision.
    struct Case { double value; const char *suffix; const char *text; };
    const Case cases[] = {
        {0.8, "", "80"}, {1.0, "%", "100%"}, {0.01, "", "1"}, {0.29, "", "29"},   // 28.999… in double
        {0.567, "%", "56%"}, {0.999, "", "99"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CompressionLayout::bubbleText(c.value, QString::fromLatin1(c.suffix)), QString::fromLatin1(c.text)) << c.value;
    EXPECT_EQ(CompressionLayout::bubbleWidth(QString()), 30);
    EXPECT_EQ(CompressionLayout::bubbleWidth(QStringLiteral("%")), 45);
}

TEST(CompressionLayoutTest, BubbleFollowsTheThumbAndPaddingsFollowTheHeight)
{
    // The slider's range starts at 0.01, so that value, not 0, sits at offset 0. At full value a
    // 45-point bubble is held to 331 − 45 = 286. On a 20-point slider the same limit would be -10,
    // and the offset stays at 0 instead.
    EXPECT_DOUBLE_EQ(CompressionLayout::bubbleOffset(331, 0.01, 30), 0);     // left end
    EXPECT_DOUBLE_EQ(CompressionLayout::bubbleOffset(331, 1.0, 30), 300);    // right end
    EXPECT_DOUBLE_EQ(CompressionLayout::bubbleOffset(331, 1.0, 45), 286);    // the wider bubble stays on the slider
    EXPECT_DOUBLE_EQ(CompressionLayout::bubbleOffset(20, 1.0, 30), 0);       // narrower than the bubble
    // The step lies exactly at 750, which already gets the larger padding; 749.5 shows that a
    // fractional height isn't rounded up to it.
    EXPECT_EQ(CompressionLayout::sizeBlockTopPadding(700), 10);
    EXPECT_EQ(CompressionLayout::sizeBlockTopPadding(749.5), 10);
    EXPECT_EQ(CompressionLayout::sizeBlockTopPadding(750), 30);
    EXPECT_EQ(CompressionLayout::sizeBlockTopPadding(800), 30);
    EXPECT_EQ(CompressionLayout::settingsTopPadding(500), 132);
    EXPECT_EQ(CompressionLayout::settingsTopPadding(200), 12);
}

// The arguments are the tile's top and height, the current position, the view's height and the two
// scroll limits. In the final check the upper limit, -200, lies below the lower one, -60; the
// lower must win, so an ordinary clamp that expects ordered limits won't do.
TEST(ResultFiguresTest, RevealScrollsTheLeastThatShowsTheTile)
{
    // For a tile below the view the result is top + height − view: 450 + 100 − 500 = 50. The same
    // sum for 2400 lands exactly on the upper limit, 2000, while -400 is raised to -60.
    struct Case { double itemTop, contentY, expected; };
    // A 100-point row in a 500-point view, which can scroll from -60 to 2000.
    const Case cases[] = {
        {200, 0, 0},          // already in view
        {450, 0, 50},         // below: its bottom at the view's bottom
        {100, 300, 100},      // above: its top at the view's top
        {-400, 0, -60},       // kept within the scrolling range
        {2400, 0, 2000},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(ResultFigures::containingContentY(c.itemTop, 100, c.contentY, 500, -60, 2000), c.expected) << c.itemTop;
    // Content shorter than the view: the top.
    EXPECT_DOUBLE_EQ(ResultFigures::containingContentY(300, 100, 0, 500, -60, -200), -60);
}

} // namespace
