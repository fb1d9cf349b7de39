#pragma once
// A blank picture whose pixels live on transparent huge pages. A 4096-pixel photo is 48 MB:
// touched in 4 KB pages for the first time, the page faults cost more CPU than decoding the
// photo into it; in 2 MB pages they are a few dozen.

#include <QImage>
#include <QSize>

// Uninitialised pixels; a plain QImage when the picture is small or the memory is refused.
QImage largePageImage(QSize size, QImage::Format format);
