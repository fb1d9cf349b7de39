#pragma once
// EXIF orientations 1…8: how a stored picture is turned and mirrored for display.

#include <QImage>
#include <QSize>

namespace imaging {

// Orientations 5 to 8 turn the picture by a quarter, so width and height trade places.
inline bool swapsAxes(int orientation) { return orientation >= 5 && orientation <= 8; }
inline int validOrientation(int orientation) { return orientation >= 1 && orientation <= 8 ? orientation : 1; }

QSize displaySize(QSize stored, int orientation);

// The stored picture turned upright. In the pictures library (OrientedImage.cpp).
QImage orientedImage(const QImage &stored, int orientation);

// Where display pixel (x, y) lives in the stored picture, as a start offset and the byte steps
// for one display column and one display row, for an 8-bit plane of the given stored size.
struct PlaneWalk {
    qint64 origin = 0;
    qint64 stepX = 1;
    qint64 stepY = 0;
    bool turned = false;   // a quarter turn: display rows run across stored rows (|stepY| == 1)
};
PlaneWalk planeWalk(QSize stored, qint64 stride, int orientation);

} // namespace imaging
