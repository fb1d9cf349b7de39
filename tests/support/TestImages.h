#pragma once
// Image files made by the tests themselves, written with the codec libraries directly so the
// code under test never grades its own output.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

namespace TestImages {

// Four solid quadrants: red top-left, green top-right, blue bottom-left, white bottom-right.
QImage quadrants(int width, int height);
// A smooth colour ramp with a little texture, compressible like a photo.
QImage ramp(int width, int height);

struct JpegOptions {
    int quality = 92;
    int orientation = 0;          // EXIF orientation tag to write; 0 writes no EXIF
    bool withCameraExif = false;  // also a GPS position and a capture date
    bool progressive = false;
    bool grayscale = false;
    bool chroma444 = false;       // full-resolution chroma instead of 4:2:0
    bool adobeCmyk = false;       // CMYK, inverted as Adobe writes it, with its APP14 marker
    QByteArray icc;               // an ICC profile to embed
};
QByteArray jpeg(const QImage &image, const JpegOptions &options = {});
// The same JPEG with its frame header (baseline or progressive) claiming another size, the
// pixels left as they are; empty when it has no such header.
QByteArray claimingSize(QByteArray jpeg, int width, int height);

// HEIC with the container's rotation/mirroring set to an EXIF-style orientation.
QByteArray heic(const QImage &image, int orientation = 1);

QByteArray png(const QImage &image);
// PNG with an eXIf chunk ahead of the pixels giving the orientation.
QByteArray png(const QImage &image, int orientation);
// WebP (as Qt writes it) in an extended container with an EXIF chunk giving the orientation.
QByteArray webp(const QImage &image, int orientation);

struct TiffOptions {
    int orientation = 1;
    enum Layout {
        Rgb8,          // interleaved samples
        Rgb16,
        Cmyk8,         // ink samples, which Qt reads through libtiff's RGBA path
        PlanarRgb16,   // one plane per colour
    } layout = Rgb8;
};
// Uncompressed TIFF, written byte by byte.
QByteArray tiff(const QImage &image, const TiffOptions &options = {});
// Any format Qt can write ("webp", "tiff", "bmp", …).
QByteArray encoded(const QImage &image, const char *format);

bool write(const QString &path, const QByteArray &bytes);

// Whether the JPEG holds an APPn marker of the given number (1 = EXIF/XMP, 2 = ICC).
bool hasAppMarker(const QByteArray &jpeg, int n);

// The colour at a point, with a tolerance for lossy coding.
bool near(QRgb actual, QColor expected, int tolerance = 40);

} // namespace TestImages
