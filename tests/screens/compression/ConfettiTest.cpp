// The confetti as a function of time: which pieces are out, where, and that a frame draws them.

#include "screens/compression/ConfettiView.h"

#include <QQuickWindow>
#include <cmath>
#include <gtest/gtest.h>

namespace {

const QSizeF screen(1024, 1366);

std::vector<int> visiblePieces(double t, QSizeF size = screen)
{
    std::vector<int> pieces;
    for (int i = 0; i < ConfettiView::pieceCount; ++i)
        if (ConfettiView::piece(i, t, size, 5))
            pieces.push_back(i);
    return pieces;
}

TEST(ConfettiTest, OnlyPieceZeroAtTheStartAboveTheTop)
{
    EXPECT_EQ(visiblePieces(0), std::vector<int>{0});
    const auto p = *ConfettiView::piece(0, 0, screen, 5);
    EXPECT_DOUBLE_EQ(p.y, -20);
    EXPECT_DOUBLE_EQ(p.x, 0);          // column 0, no sway: sin(0)
    EXPECT_DOUBLE_EQ(p.angle, 0);
    EXPECT_DOUBLE_EQ(p.width, 8);      // |cos 0| × 8
    EXPECT_EQ(p.colorIndex, 0);
}

TEST(ConfettiTest, AfterOneSecondPiecesZeroToFifteenFall)
{
    std::vector<int> expected(16);
    for (int i = 0; i < 16; ++i)
        expected[i] = i;
    EXPECT_EQ(visiblePieces(1.0), expected);

    // Piece 9 at t = 1: e = 0.4, speed 135 (9 mod 9 = 0), column (9·73 mod 997)/997.
    const auto p = *ConfettiView::piece(9, 1.0, screen, 5);
    const double e = 1.0 - 9 / 15.0;
    EXPECT_NEAR(p.y, e * 135 - 20, 1e-9);
    EXPECT_NEAR(p.x, 1024.0 * 657 / 997 + std::sin(e + 9) * 70, 1e-9);
    EXPECT_NEAR(p.angle, e * (9 % 7 - 3), 1e-12);
    EXPECT_NEAR(p.width, std::abs(std::cos(2 * e + 9)) * 8, 1e-12);
    EXPECT_EQ(p.colorIndex, 4);
}

TEST(ConfettiTest, APieceBelowTheScreenReturnsWithItsNextCycle)
{
    // Piece 0 falls at 135 points a second: below 430 + 30 after (480 / 135) s.
    const QSizeF small(300, 430);
    EXPECT_TRUE(ConfettiView::piece(0, 3.4, small, 5));
    EXPECT_FALSE(ConfettiView::piece(0, 3.6, small, 5));
    EXPECT_FALSE(ConfettiView::piece(0, 13.9, small, 5));
    const auto again = ConfettiView::piece(0, 14.0, small, 5);
    ASSERT_TRUE(again);
    EXPECT_NEAR(again->y, -20, 1e-9);
    // Every piece has started after ten seconds.
    EXPECT_EQ(visiblePieces(10.0, QSizeF(1024, 100000)).size(), 150u);
}

TEST(ConfettiTest, CornersTurnAroundThePiecePosition)
{
    ConfettiView::Piece p;
    p.x = 100;
    p.y = 50;
    p.width = 8;
    p.angle = M_PI / 2;
    QPointF c[4];
    ConfettiView::corners(p, c);
    // (−4, −6) turned a quarter: (6, −4).
    EXPECT_NEAR(c[0].x(), 106, 1e-9);
    EXPECT_NEAR(c[0].y(), 46, 1e-9);
    EXPECT_NEAR(c[2].x(), 94, 1e-9);
    EXPECT_NEAR(c[2].y(), 54, 1e-9);
}

TEST(ConfettiTest, TakesNoPointerEventsAndKeepsItsColours)
{
    ConfettiView view;
    EXPECT_EQ(view.acceptedMouseButtons(), Qt::NoButton);
    EXPECT_FALSE(view.acceptTouchEvents());
    EXPECT_EQ(view.colors().size(), 5);
    view.setColors({});
    EXPECT_EQ(view.colors().size(), 5);   // never left without a colour
    view.setFixedTime(2.5);
    EXPECT_DOUBLE_EQ(view.elapsed(), 2.5);
}

} // namespace
