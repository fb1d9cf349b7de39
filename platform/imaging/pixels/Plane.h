#pragma once
// An 8-bit sample plane (luma, one chroma channel, or interleaved pixels) in pooled memory.

#include "platform/imaging/pixels/BufferPool.h"

#include <QSize>

namespace imaging {

struct Plane {
    PooledBuffer storage;
    uint8_t *data = nullptr;
    int width = 0;      // in pixels
    int height = 0;
    int channels = 1;   // interleaved samples per pixel
    qint64 stride = 0;  // bytes between rows

    [[nodiscard]] QSize size() const { return {width, height}; }
    [[nodiscard]] uint8_t *row(int y) const { return data + y * stride; }
    [[nodiscard]] bool isNull() const { return data == nullptr; }

    // Room for `rows` rows of `strideWidth` pixels (>= width); false when memory ran out.
    bool allocate(int w, int h, int ch, int strideWidth, int rows);
    bool allocate(int w, int h, int ch = 1) { return allocate(w, h, ch, w, h); }

    // A plane of `w` × `h` packed pixels in memory its caller owns and keeps alive.
    void placeAt(uint8_t *at, int w, int h, int ch = 1);

    // Copies the last real column and row into the padding, which codecs read past the edge.
    void extendEdges(int paddedWidth, int paddedHeight);
};

// Halves src into dst by averaging 2 × 2 blocks (an odd last column or row averages with
// itself), as a JPEG encoder subsamples chroma. dst must be ceil(src / 2) in both directions.
void halve(const Plane &src, Plane &dst);

// Resamples src into dst (both allocated, same channel count) with a separable filter that
// averages over the source footprint when shrinking. Same sizes copy.
void resample(const Plane &src, Plane &dst);

} // namespace imaging
