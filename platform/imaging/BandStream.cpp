/*
 * Recompresses a JPEG by passing the decoder's luma and chroma rows straight to the encoder, so
 * this code never holds the whole picture. canStreamBands must accept the decoder's scaling and
 * sampling first, since streamBands relies on that for its array sizes and row pace. Each decoder
 * read adds rows to one output band per component, halving chroma that is still at luma size. A
 * band is written once every component has filled it, and the last one is topped up with repeated
 * rows.
 */
#include "BandStream.h"

#include "Plane.h"

#include <algorithm>
#include <cstring>

namespace imaging {

namespace {

QSize encoderPlaneSize(QSize target, int component, int count)
{
    if (component == 0 || count == 1)
        return target;
    // Rounds up so that an odd last column or row keeps a chroma sample: 101x75 gives 51x38.
    return QSize((target.width() + 1) / 2, (target.height() + 1) / 2);
}

QSize componentSize(const jpeg_component_info &ci)
{
    return QSize(int(ci.downsampled_width), int(ci.downsampled_height));
}

} // namespace

bool canStreamBands(JpegDecompressor &dec, QSize target)
{
    const jpeg_decompress_struct &info = dec.info();
    const int count = info.num_components;
    if (!dec.hasPlanes() || info.max_v_samp_factor > 2)
        return false;
    if (componentSize(info.comp_info[0]) != target)
        return false;
    // Rows one raw read yields. They must divide the encoder's band, or a read would straddle two
    // bands: 8 rows fill a 16-row band in two reads, but 16 rows overrun the 8-row band of a grey
    // picture.
    const int lumaRows = info.comp_info[0].v_samp_factor * info.comp_info[0].DCT_scaled_size;
    const int encoderLumaRows = count == 1 ? DCTSIZE : 2 * DCTSIZE;
    if (lumaRows <= 0 || encoderLumaRows % lumaRows != 0)
        return false;
    for (int c = 1; c < count; ++c) {
        const QSize want = encoderPlaneSize(target, c, count);
        const QSize have = componentSize(info.comp_info[c]);
        const int rows = info.comp_info[c].v_samp_factor * info.comp_info[c].DCT_scaled_size;
        // Chroma either already at half size, or at luma size to be halved; same row pace as luma.
        if (have == want && rows * 2 == lumaRows)
            continue;
        if (have == target && rows == lumaRows)
            continue;
        return false;
    }
    return true;
}

// Call only after canStreamBands accepted the same target. An empty result with decodeFailed set
// means the source could not be read; with it clear, the encoder or an allocation failed.
EncodedJpeg streamBands(JpegDecompressor &dec, QSize target, const JpegSettings &settings, bool &decodeFailed)
{
    decodeFailed = false;
    jpeg_decompress_struct &info = dec.info();
    const int count = info.num_components;
    if (!dec.startRaw()) {
        decodeFailed = true;
        return {};
    }
    JpegEncoder encoder;
    if (!encoder.start(target, count == 1 ? JpegEncoder::Input::GreyPlanes : JpegEncoder::Input::YCbCrPlanes, settings))
        return {};
    const int encoderLumaRows = encoder.rawRowsPerCall();
    const int bandsTotal = (target.height() + encoderLumaRows - 1) / encoderLumaRows;

    struct Component {
        Plane in;                 // one decoder band
        // Sixteen is enough: canStreamBands admits only luma row counts that divide 8 or 16, and
        // chroma has as many rows or half.
        JSAMPROW inRows[16];
        int inRowCount = 0;
        int inHeight = 0;         // real rows the decoder has for this component
        int consumed = 0;         // decoder rows seen so far
        bool halves = false;
        Plane out;                // one encoder band
        JSAMPROW outRows[16];
        int outRowCount = 0;
        QSize outSize;
        int paddedWidth = 0;
        int filled = 0;
    } comps[3];
    JSAMPARRAY inBands[3];
    JSAMPARRAY outBands[3];
    for (int c = 0; c < count; ++c) {
        Component &k = comps[c];
        const jpeg_component_info &ci = info.comp_info[c];
        k.inRowCount = ci.v_samp_factor * ci.DCT_scaled_size;
        k.inHeight = int(ci.downsampled_height);
        k.outSize = encoderPlaneSize(target, c, count);
        k.halves = componentSize(ci) != k.outSize;
        k.outRowCount = (c == 0 || count == 1) ? encoderLumaRows : encoderLumaRows / 2;
        const int block = (c == 0 && count == 3) ? 16 : 8;
        // Rounds up to whole blocks: in a colour picture 50 luma samples become 64, and their 25
        // chroma samples become 32.
        k.paddedWidth = (k.outSize.width() + block - 1) / block * block;
        // Raw reads fill whole blocks, past the real width, so the buffer must hold those too.
        const int inWidth = std::max(int(ci.width_in_blocks) * ci.DCT_scaled_size, int(ci.downsampled_width));
        if (!k.in.allocate(inWidth, k.inRowCount, 1) || !k.out.allocate(k.paddedWidth, k.outRowCount, 1))
            return {};
        for (int r = 0; r < k.inRowCount; ++r)
            k.inRows[r] = k.in.row(r);
        for (int r = 0; r < k.outRowCount; ++r)
            k.outRows[r] = k.out.row(r);
        inBands[c] = k.inRows;
        outBands[c] = k.outRows;
    }

    int bandsWritten = 0;
    auto emitRow = [](Component &k, const uint8_t *a, const uint8_t *b, int outY) {
        uint8_t *out = k.outRows[k.filled];
        const int w = k.outSize.width();
        if (outY >= k.outSize.height() || !a) {
            // Below the picture: repeat its last row, as the encoder's own edge padding would.
            // After a flush the previous band's rows are still in the buffer.
            const uint8_t *last = k.outRows[k.filled > 0 ? k.filled - 1 : k.outRowCount - 1];
            if (last != out)
                std::memcpy(out, last, size_t(k.paddedWidth));
            ++k.filled;
            return;
        }
        if (!k.halves) {
            std::memcpy(out, a, size_t(w));
        } else {
            const int pairs = std::min(w, int((k.in.width) / 2));
            // The rounding term alternates between 1 and 2 so that halves do not all round one
            // way: a sum of 10 gives 2 in even columns and 3 in odd ones.
            for (int x = 0; x < pairs; ++x)
                out[x] = uint8_t((a[2 * x] + a[2 * x + 1] + b[2 * x] + b[2 * x + 1] + 1 + (x & 1)) >> 2);
            for (int x = pairs; x < w; ++x)
                out[x] = uint8_t((a[2 * x] + b[2 * x] + 1) >> 1);
        }
        std::memset(out + w, out[w - 1], size_t(k.paddedWidth - w));
        ++k.filled;
    };
    // True also covers a band that is not full yet; only a failed write gives false.
    auto flushIfFull = [&]() -> bool {
        for (int c = 0; c < count; ++c) {
            if (comps[c].filled < comps[c].outRowCount)
                return true;
        }
        if (bandsWritten < bandsTotal && !encoder.writeRaw(outBands))
            return false;
        ++bandsWritten;
        for (int c = 0; c < count; ++c)
            comps[c].filled = 0;
        return true;
    };

    while (!dec.rawFinished()) {
        if (!dec.readRaw(inBands)) {
            decodeFailed = true;
            return {};
        }
        for (int c = 0; c < count; ++c) {
            Component &k = comps[c];
            const int step = k.halves ? 2 : 1;
            for (int r = 0; r < k.inRowCount; r += step) {
                const int srcY = k.consumed + r;
                const int outY = k.halves ? srcY / 2 : srcY;
                const uint8_t *a = k.inRows[r];
                // The last row of an odd height has no row below it and is averaged with itself.
                const uint8_t *b = (k.halves && srcY + 1 < k.inHeight) ? k.inRows[r + 1] : a;
                emitRow(k, a, b, outY);
            }
            k.consumed += k.inRowCount;
        }
        if (!flushIfFull())
            return {};
    }
    if (!dec.finish()) {
        decodeFailed = true;
        return {};
    }
    // The last band is short when the encoder's band is taller than what the decoder had left.
    while (bandsWritten < bandsTotal) {
        for (int c = 0; c < count; ++c) {
            Component &k = comps[c];
            // Null rows take emitRow's repeat branch. With 40 luma rows read 8 at a time into
            // 16-row bands, the third band holds 8 real rows and gets 8 copies of the last.
            while (k.filled < k.outRowCount)
                emitRow(k, nullptr, nullptr, k.outSize.height());
        }
        if (!flushIfFull())
            return {};
    }
    if (!encoder.finish())
        return {};
    return encoder.take();
}

} // namespace imaging
