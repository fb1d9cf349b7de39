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

// The pieces both recompressing paths share.
// A profile only describes the output when its colour space is the output's: a CMYK source's
// profile would tint an RGB JPEG.
QByteArray outputProfile(const QByteArray &icc, bool grey);
RecompressResult recompressFailure(DecodeFailure failure);   // None counts as Damaged
RecompressResult emptyTargetResult();
RecompressResult recompressed(EncodedJpeg jpeg, QSize size);

} // namespace imaging
