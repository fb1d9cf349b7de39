#include "screens/picker/PickerLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(PickerLayout, ColumnsFollowTheDeviceAndItsOrientation)
{
    const struct {
        qreal window, width, height;
        int columns;
    } cases[] = {
        {430, 430, 800, 3},      // phone upright
        {699, 699, 300, 3},      // a phone stays at 3 on its side
        {1024, 1024, 1322, 4},   // tablet upright
        {1366, 1366, 980, 5},    // tablet on its side
        {1024, 1000, 1000, 4},   // square content is not wider than high
    };
    for (const auto &c : cases)
        EXPECT_EQ(PickerLayout::columnCount(c.window, c.width, c.height), c.columns) << c.window << "x" << c.height;
    EXPECT_DOUBLE_EQ(PickerLayout::cellSide(390, 3), 129);
    EXPECT_DOUBLE_EQ(PickerLayout::cellSide(2, 3), 0);
    EXPECT_DOUBLE_EQ(PickerLayout::cellSide(300, 0), 0);
}

TEST(PickerLayout, TheAlbumPanelGrowsWithItsRowsUpToItsLimits)
{
    const struct {
        qreal available;
        int albums;
        qreal height;
    } cases[] = {
        {800, 0, 80},     // "All Photos" alone
        {800, 2, 208},
        {800, 5, 400},
        {800, 10, 420},   // capped
        {150, 10, 126},   // the content area is the limit
        {10, 2, 0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(PickerLayout::menuHeight(c.available, c.albums), c.height) << c.albums << " in " << c.available;
    EXPECT_DOUBLE_EQ(PickerLayout::menuWidth(390), 360);
    EXPECT_DOUBLE_EQ(PickerLayout::menuWidth(320), 296);
    EXPECT_DOUBLE_EQ(PickerLayout::menuWidth(20), 0);
}

} // namespace
