#pragma once
// Photos stored a quarter turn from upright (EXIF orientations 5 to 8), recoded without their
// whole planes ever sitting beside the encoder's coefficients.
//
// The decoder writes each plane as vertical strips, one per band of display rows the encoder
// takes; the encoder turns one strip at a time and the strip's memory goes back to the system
// as soon as it is encoded. While the encoder keeps a 12-megapixel photo's coefficients (packed,
// or libjpeg's 36 MB store when libjpeg optimises the Huffman tables itself), the 18 MB of planes
// drain away, instead of both being resident at the end.

#include "platform/imaging/codec/JpegDecompressor.h"
#include "platform/imaging/codec/JpegEncoder.h"

namespace imaging {

// Whether the decoder's planes at its chosen scale (after prepareRaw) are the encoder's planes
// turned: luma of `storedTarget`, and 4:2:0 chroma or none.
bool canEncodeTurned(JpegDecompressor &dec, QSize storedTarget);

// Decodes and encodes the photo upright. `decodeFailed` tells a damaged source from a failed
// encode.
EncodedJpeg encodeTurned(JpegDecompressor &dec, int orientation, const JpegSettings &settings, bool &decodeFailed);

} // namespace imaging
