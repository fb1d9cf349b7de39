#include "platform/imaging/codec/TurnedEncoding.h"

#include "platform/imaging/WorkThreads.h"
#include "platform/imaging/codec/CodecThreads.h"
#include "platform/imaging/pixels/LargeMapping.h"
#include "platform/imaging/pixels/Orientation.h"
#include "platform/imaging/pixels/Plane.h"
#include "platform/imaging/pixels/TurnedRows.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cstring>

namespace imaging {

namespace {

constexpr int callsPerStrip = 4;   // encoder calls served by one strip

// One component's plane, stored as strips of `columns` stored columns each. Strip k holds the
// display rows of the k-th encoder chunk, so strips are cut from the side display row 0 comes
// from.
class StripPlane {
public:
    ~StripPlane() { unmapLarge(m_data, m_bytes); }

    bool allocate(QSize stored, int columns, bool fromLeft)
    {
        m_stored = stored;
        m_columns = columns;
        m_fromLeft = fromLeft;
        m_count = (stored.width() + columns - 1) / columns;
        m_stride = (size_t(columns) * size_t(stored.height()) + 4095) & ~size_t(4095);
        m_bytes = m_stride * size_t(m_count);
        m_data = static_cast<uint8_t *>(mapLarge(m_bytes));
        return m_data != nullptr;
    }

    [[nodiscard]] int count() const { return m_count; }
    void prefault() const { prefaultLarge(m_data, m_bytes); }

    // Stored columns [first, end) of strip k.
    [[nodiscard]] std::pair<int, int> span(int k) const
    {
        if (m_fromLeft)
            return {k * m_columns, std::min((k + 1) * m_columns, m_stored.width())};
        const int end = m_stored.width() - k * m_columns;
        return {std::max(end - m_columns, 0), end};
    }

    void scatterRow(int y, const uint8_t *row)
    {
        for (int k = 0; k < m_count; ++k) {
            const auto [first, end] = span(k);
            std::memcpy(m_data + size_t(k) * m_stride + size_t(y) * size_t(m_columns), row + first, size_t(end - first));
        }
    }

    // Strip k as a plane of its own.
    [[nodiscard]] Plane strip(int k) const
    {
        const auto [first, end] = span(k);
        Plane p;
        p.data = m_data + size_t(k) * m_stride;
        p.width = end - first;
        p.height = m_stored.height();
        p.stride = m_columns;
        return p;
    }

    // Hands strips 0 … k back to the system, in whole huge pages so the rest keeps its own.
    void release(int k)
    {
        constexpr size_t hugePage = size_t(2) << 20;
        const size_t done = std::min(size_t(k + 1) * m_stride, m_bytes);
        const size_t until = k + 1 >= m_count ? m_bytes : done & ~(hugePage - 1);
        if (until > m_released) {
            releaseLarge(m_data + m_released, until - m_released);
            m_released = until;
        }
    }

private:
    uint8_t *m_data = nullptr;
    size_t m_bytes = 0;
    size_t m_stride = 0;
    size_t m_released = 0;
    QSize m_stored;
    int m_columns = 0;
    int m_count = 0;
    bool m_fromLeft = true;
};

// Chroma the decoder gives at luma size (4:4:4 sources, and 4:2:0 ones at the 50 % DCT scale):
// halved pair of rows by pair of rows on its way into the strips, as whole planes halve it.
bool halvesChroma(const jpeg_decompress_struct &info, int c)
{
    const jpeg_component_info &ci = info.comp_info[c];
    return c > 0 && componentSize(ci) == componentSize(info.comp_info[0])
        && (ci.v_samp_factor * ci.DCT_scaled_size) % 2 == 0;
}

} // namespace

bool canEncodeTurned(JpegDecompressor &dec, QSize storedTarget)
{
    const jpeg_decompress_struct &info = dec.info();
    if (!dec.hasPlanes() || (info.num_components != 1 && info.num_components != 3))
        return false;
    if (componentSize(info.comp_info[0]) != storedTarget)
        return false;
    const QSize half((storedTarget.width() + 1) / 2, (storedTarget.height() + 1) / 2);
    for (int c = 1; c < info.num_components; ++c) {
        if (componentSize(info.comp_info[c]) != half && !halvesChroma(info, c))
            return false;
    }
    return true;
}

EncodedJpeg encodeTurned(JpegDecompressor &dec, int orientation, const JpegSettings &settings, bool &decodeFailed)
{
    decodeFailed = false;
    jpeg_decompress_struct &info = dec.info();
    const int count = info.num_components;
    const QSize stored = componentSize(info.comp_info[0]);
    JpegEncoder encoder;
    if (!encoder.start(displaySize(stored, orientation),
                       count == 1 ? JpegEncoder::Input::GreyPlanes : JpegEncoder::Input::YCbCrPlanes, settings))
        return {};
    const int lumaRows = encoder.rawRowsPerCall();
    // Display rows run along stored columns: from the left for orientations 5 and 6, from the
    // right for 7 and 8.
    const bool fromLeft = planeWalk(stored, stored.width(), orientation).stepY > 0;

    // libjpeg frees its component records when decoding finishes.
    QSize decodedSizes[3];
    QSize componentSizes[3];       // as the strips hold them
    bool halves[3] = {};
    for (int c = 0; c < count; ++c) {
        decodedSizes[c] = componentSize(info.comp_info[c]);
        halves[c] = halvesChroma(info, c);
        componentSizes[c] = halves[c] ? QSize((decodedSizes[c].width() + 1) / 2, (decodedSizes[c].height() + 1) / 2)
                                      : decodedSizes[c];
    }

    StripPlane strips[3];
    Plane band[3];                 // one decoder call's rows
    Plane halfBand[3];             // the same halved, for chroma decoded at luma size
    JSAMPROW bandRows[3][32];
    JSAMPARRAY bandArrays[3];
    if (!dec.startRaw()) {
        decodeFailed = true;
        return {};
    }
    for (int c = 0; c < count; ++c) {
        const jpeg_component_info &ci = info.comp_info[c];
        const int rows = ci.v_samp_factor * ci.DCT_scaled_size;
        const int encoderRows = c == 0 ? lumaRows : lumaRows / 2;
        const int bandWidth = int(ci.width_in_blocks) * ci.DCT_scaled_size;
        if (rows > 32 || !strips[c].allocate(componentSizes[c], encoderRows * callsPerStrip, fromLeft)
            || !band[c].allocate(bandWidth, rows)
            || (halves[c] && !halfBand[c].allocate(componentSizes[c].width(), rows / 2)))
            return {};
        for (int r = 0; r < rows; ++r)
            bandRows[c][r] = band[c].row(r);
        bandArrays[c] = bandRows[c];
    }
    // Fresh memory is zeroed at first touch. Faulting the strips in at once on a codec thread
    // costs less than page by page under the decoder (without it a sideways photo at full size
    // took about 8 % more CPU time) and overlaps with decoding on two cores. Not the encoder's
    // store: faulted in early, it would be resident beside all of the strips.
    const JoinedWork prefault(QtConcurrent::run(codecThreads(), [&strips, count] {
        lowerThisWorkThread();
        for (int c = 0; c < count; ++c)
            strips[c].prefault();
    }));
    for (int imcuRow = 0; !dec.rawFinished(); ++imcuRow) {
        if (!dec.readRaw(bandArrays)) {
            decodeFailed = true;
            return {};
        }
        for (int c = 0; c < count; ++c) {
            const jpeg_component_info &ci = info.comp_info[c];
            const int rows = ci.v_samp_factor * ci.DCT_scaled_size;
            const int first = imcuRow * rows;
            if (!halves[c]) {
                for (int r = 0; r < rows && first + r < componentSizes[c].height(); ++r)
                    strips[c].scatterRow(first + r, band[c].row(r));
                continue;
            }
            // Rows past the picture are the decoder's padding: an odd last row averages with
            // itself.
            Plane decoded;
            decoded.placeAt(band[c].data, decodedSizes[c].width(), std::clamp(decodedSizes[c].height() - first, 1, rows));
            decoded.stride = band[c].stride;
            halve(decoded, halfBand[c]);
            for (int r = 0; r < rows / 2 && first / 2 + r < componentSizes[c].height(); ++r)
                strips[c].scatterRow(first / 2 + r, halfBand[c].row(r));
        }
    }
    if (!dec.finish()) {
        decodeFailed = true;
        return {};
    }

    struct Chunk {
        Plane rows;
        JSAMPROW pointers[16 * callsPerStrip];
        int perCall = 0;
        int paddedWidth = 0;
    } chunks[3];
    for (int c = 0; c < count; ++c) {
        Chunk &ch = chunks[c];
        const int width = componentSizes[c].height();   // display width
        const int block = (c == 0 && count == 3) ? 16 : 8;
        ch.perCall = c == 0 ? lumaRows : lumaRows / 2;
        ch.paddedWidth = (width + block - 1) / block * block;
        if (!ch.rows.allocate(ch.paddedWidth, ch.perCall * callsPerStrip))
            return {};
        for (int r = 0; r < ch.perCall * callsPerStrip; ++r)
            ch.pointers[r] = ch.rows.row(r);
    }
    const int calls = (displaySize(stored, orientation).height() + lumaRows - 1) / lumaRows;
    JSAMPARRAY arrays[3];
    for (int k = 0; k * callsPerStrip < calls; ++k) {
        for (int c = 0; c < count; ++c) {
            const Plane strip = strips[c].strip(std::min(k, strips[c].count() - 1));
            const PlaneWalk walk = planeWalk(strip.size(), strip.stride, orientation);
            gatherTurnedRows(strip, walk, 0, chunks[c].perCall * callsPerStrip, strip.height, chunks[c].paddedWidth,
                             chunks[c].pointers);
        }
        for (int call = 0; call < callsPerStrip && k * callsPerStrip + call < calls; ++call) {
            for (int c = 0; c < count; ++c)
                arrays[c] = chunks[c].pointers + call * chunks[c].perCall;
            if (!encoder.writeRaw(arrays))
                return {};
        }
        for (int c = 0; c < count; ++c)
            strips[c].release(k);
    }
    if (!encoder.finish())
        return {};
    return encoder.take();
}

} // namespace imaging
