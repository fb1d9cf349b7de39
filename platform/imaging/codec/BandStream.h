#pragma once
// Upright JPEG to JPEG without a whole bitmap: raw planes flow band by band from the decoder
// into the encoder, chroma halved on the way when DCT scaling returned it at luma resolution.

#include "platform/imaging/codec/JpegDecompressor.h"
#include "platform/imaging/codec/JpegEncoder.h"

namespace imaging {

// Whether the decoder, at its chosen scale (after prepareRaw), yields planes the encoder can take
// band by band for an upright output of `target`.
bool canStreamBands(JpegDecompressor &dec, QSize target);

// Streams; the decoder must have been prepared and checked with canStreamBands.
// Answers the JPEG, or an empty one with `decodeFailed` telling whose fault it was.
EncodedJpeg streamBands(JpegDecompressor &dec, QSize target, const JpegSettings &settings, bool &decodeFailed);

} // namespace imaging
