#include "platform/imaging/pixels/TurnedRows.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace imaging;

namespace {

// The display sample at (x, y), straight from the walk, with rows past the end repeating the last.
uint8_t expected(const Plane &plane, const PlaneWalk &walk, QSize display, int x, int y)
{
    x = std::min(x, display.width() - 1);
    y = std::min(y, display.height() - 1);
    return plane.data[walk.origin + qint64(x) * walk.stepX + qint64(y) * walk.stepY];
}

} // namespace

// Sizes chosen so both the 16 x 16 tiles and the leftover columns and rows are exercised, on a
// plane whose stride is wider than its rows.
TEST(TurnedRowsTest, EveryOrientationMatchesTheWalkIncludingPaddingAndTheLastRows)
{
    std::mt19937 random(7);
    for (const QSize stored : {QSize(53, 37), QSize(96, 130), QSize(16, 16), QSize(1, 5)}) {
        Plane plane;
        ASSERT_TRUE(plane.allocate(stored.width(), stored.height(), 1, stored.width() + 11, stored.height()));
        for (int y = 0; y < stored.height(); ++y) {
            for (int x = 0; x < stored.width() + 11; ++x)
                plane.row(y)[x] = uint8_t(random());
        }
        for (int orientation = 1; orientation <= 8; ++orientation) {
            const PlaneWalk walk = planeWalk(stored, plane.stride, orientation);
            const QSize display = displaySize(stored, orientation);
            const int padded = (display.width() + 15) / 16 * 16 + 16;
            constexpr int rows = 64;
            std::vector<std::vector<uint8_t>> band(rows, std::vector<uint8_t>(size_t(padded)));
            std::vector<uint8_t *> out;
            for (auto &row : band)
                out.push_back(row.data());
            for (int y = 0; y < display.height(); y += rows) {
                gatherTurnedRows(plane, walk, y, rows, display.width(), padded, out.data());
                for (int r = 0; r < rows; ++r) {
                    for (int x = 0; x < padded; ++x) {
                        ASSERT_EQ(band[size_t(r)][size_t(x)], expected(plane, walk, display, x, y + r))
                            << stored.width() << "x" << stored.height() << " orientation " << orientation << " at "
                            << x << "," << y + r;
                    }
                }
            }
        }
    }
}
