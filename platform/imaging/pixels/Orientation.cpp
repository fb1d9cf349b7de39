/*
 * Turns an orientation number into geometry: the size on display, and the offset and steps for
 * reading stored bytes in display order.
 */
#include "platform/imaging/pixels/Orientation.h"

namespace imaging {

QSize displaySize(QSize stored, int orientation)
{
    return swapsAxes(orientation) ? stored.transposed() : stored;
}

PlaneWalk planeWalk(QSize stored, qint64 stride, int orientation)
{
    const qint64 lastX = stored.width() - 1;
    const qint64 lastRow = (stored.height() - 1) * stride;
    switch (validOrientation(orientation)) {
    case 2: return {lastX, -1, stride};
    case 3: return {lastRow + lastX, -1, -stride};
    case 4: return {lastRow, 1, -stride};
    case 5: return {0, stride, 1, true};
    // A 4 x 3 plane with stride 4 gives {8, -4, 1}: display row 0 reads bytes 8, 4, 0.
    case 6: return {lastRow, -stride, 1, true};
    case 7: return {lastRow + lastX, -stride, -1, true};
    case 8: return {lastX, stride, -1, true};
    default: return {0, 1, stride};
    }
}

} // namespace imaging
