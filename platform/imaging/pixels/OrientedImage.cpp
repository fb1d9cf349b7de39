// Turning a QImage upright: the pictures library's part of the orientations.

#include "platform/imaging/pixels/Orientation.h"

#include <QImage>
#include <QTransform>

namespace imaging {

QImage orientedImage(const QImage &stored, int orientation)
{
    switch (validOrientation(orientation)) {
    case 2: return stored.mirrored(true, false);
    case 3: return stored.mirrored(true, true);
    case 4: return stored.mirrored(false, true);
    // QImage::transformed has fast paths for exact quarter turns.
    case 5: return stored.transformed(QTransform().rotate(90)).mirrored(true, false);
    case 6: return stored.transformed(QTransform().rotate(90));
    case 7: return stored.transformed(QTransform().rotate(270)).mirrored(true, false);
    case 8: return stored.transformed(QTransform().rotate(270));
    default: return stored;
    }
}

} // namespace imaging
