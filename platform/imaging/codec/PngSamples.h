#pragma once
// How our PNG readers ask libpng for pixels: 8-bit samples in grey, RGB or RGBA rows.

#include <QImage>
#include <optional>
#include <png.h>

// Sets up libpng's transforms after png_read_info and answers the image format its rows fill,
// or none when libpng would not hand over 8-bit samples of that layout. libpng may longjmp out
// of it: call it under the caller's setjmp (it holds nothing that needs destroying).
[[nodiscard]] std::optional<QImage::Format> prepareEightBitSamples(png_structp png, png_infop info);
