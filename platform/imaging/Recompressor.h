#pragma once
// One photo's bytes in, one JPEG out: decode upright, scale by a factor, encode.

#include "platform/imaging/ImageDecoder.h"
#include "platform/imaging/codec/JpegEncoder.h"

#include <QByteArrayView>
#include <QSize>

namespace imaging {

struct RecompressResult {
    EncodedJpeg jpeg;                            // empty on failure
    DecodeFailure failure = DecodeFailure::None;
    bool emptyTarget = false;                    // the factor truncated a side to zero
    bool encodeFailed = false;
    QSize outputSize;
};

// The output size for a factor: exactly the picture at 1.0, otherwise each side multiplied in
// double precision and truncated toward zero.
QSize scaledSize(QSize display, double resize);

// `settings.iccProfile` is ignored: the source's own profile is carried when it fits. Photos that
// go through whole pictures (every format but JPEG, and CMYK, YCCK or RGB-coded JPEGs) are the
// pixel codecs' (PixelCodecs.h); without them they are Unsupported.
RecompressResult recompress(QByteArrayView source, double resize, JpegSettings settings);

class JpegDecompressor;

// How recompress() codes a JPEG: band by band as it decodes (upright), through whole planes
// written as strips (stored a quarter turn from upright), from whole planes it resamples, or
// through a whole picture (PixelCodecs.h: CMYK, YCCK and RGB-coded JPEGs).
enum class JpegRoute { Bands, Strips, Planes, Pixels, Failed };

// After `dec` has read the header: sets its scale for `target` (display orientation) and answers
// the route; nothing is decoded. Failed when the decoder refused the layout.
JpegRoute jpegRoute(JpegDecompressor &dec, QSize target);

// The pieces both recompressing paths share.
// A profile only describes the output when its colour space is the output's: a CMYK source's
// profile would tint an RGB JPEG.
QByteArray outputProfile(const QByteArray &icc, bool grey);
RecompressResult recompressFailure(DecodeFailure failure);   // None counts as Damaged
RecompressResult emptyTargetResult();
RecompressResult recompressed(EncodedJpeg jpeg, QSize size);

} // namespace imaging
