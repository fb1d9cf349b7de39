/*
 * Computes the picker's measures from the arguments alone, with nothing stored between calls.
 */
#include "screens/picker/PickerLayout.h"

#include <algorithm>

int PickerLayout::columnCount(qreal windowWidth, qreal contentWidth, qreal contentHeight)
{
    if (!isTablet(windowWidth))
        return 3;
    return contentWidth > contentHeight ? 5 : 4;
}

qreal PickerLayout::cellSide(qreal contentWidth, int columns)
{
    if (columns <= 0)
        return 0;
    // The spacing comes off each column: 390 wide in 3 columns gives 130 − 1 = 129.
    return std::max<qreal>(contentWidth / columns - gridSpacing, 0);
}

qreal PickerLayout::menuWidth(qreal contentWidth)
{
    return std::min<qreal>(std::max<qreal>(contentWidth - 24, 0), menuMaxWidth);
}

qreal PickerLayout::menuHeight(qreal contentHeight, int albumCount)
{
    // Two albums need 3 × 64 + 16 = 208; six need 464 and are cut to 420.
    const qreal rows = qreal(std::max(albumCount, 0) + 1) * menuRowHeight + 16;
    return std::min({std::max<qreal>(contentHeight - 24, 0), rows, menuMaxHeight});
}
