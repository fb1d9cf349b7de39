#include "platform/imaging/codec/BandStream.h"

#include "platform/imaging/WorkThreads.h"
#include "platform/imaging/codec/CodecThreads.h"
#include "platform/imaging/pixels/Plane.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>

namespace imaging {

namespace {

QSize encoderPlaneSize(QSize target, int component, int count)
{
    if (component == 0 || count == 1)
        return target;
    return QSize((target.width() + 1) / 2, (target.height() + 1) / 2);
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

namespace {

// One encoder band: 16 luma rows and 8 rows of each chroma plane (8 rows for grey).
struct Band {
    Plane planes[3];
    JSAMPROW rows[3][16];
    JSAMPARRAY arrays[3];
};

// Bands travel from the decoding thread to the encoding thread through a small ring. A side that
// finds the ring full (or empty) sleeps until a batch of bands is free (or filled), not the next
// one: every wake-up costs both threads a switch. Band by band that was over a hundred switches
// a photo, which under the window, with both cores busy, made a run about 7 % longer.
class BandRing {
public:
    BandRing(int size, int batch) : m_size(size), m_batch(batch) {}

    // Producer side: the next band to fill, or none when the consumer gave up.
    int acquireFree()
    {
        std::unique_lock lock(m_mutex);
        if (m_filled >= m_size)
            m_cv.wait(lock, [&] { return m_stopped || m_size - m_filled >= m_batch; });
        if (m_stopped)
            return -1;
        return (m_head + m_filled) % m_size;
    }
    void pushFilled()
    {
        std::lock_guard lock(m_mutex);
        ++m_filled;
        if (m_filled == m_batch)
            m_cv.notify_all();
    }
    void finish(bool failed)
    {
        std::lock_guard lock(m_mutex);
        m_done = true;
        m_failed = failed;
        m_cv.notify_all();
    }
    // Consumer side: the oldest filled band, or none when the producer is done.
    int takeFilled()
    {
        std::unique_lock lock(m_mutex);
        if (m_filled == 0)
            m_cv.wait(lock, [&] { return m_filled >= m_batch || m_done; });
        return m_filled > 0 ? m_head : -1;
    }
    void release()
    {
        std::lock_guard lock(m_mutex);
        m_head = (m_head + 1) % m_size;
        --m_filled;
        if (m_size - m_filled == m_batch)
            m_cv.notify_all();
    }
    void stop()
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
        m_cv.notify_all();
    }
    bool failed()
    {
        std::lock_guard lock(m_mutex);
        return m_failed;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    int m_size;
    int m_batch;
    int m_head = 0;
    int m_filled = 0;
    bool m_done = false;
    bool m_failed = false;
    bool m_stopped = false;
};

struct Component {
    Plane in;                 // one decoder band
    JSAMPROW inRows[16];
    int inRowCount = 0;
    int inHeight = 0;         // real rows the decoder has for this component
    int inWidth = 0;
    int consumed = 0;         // decoder rows seen so far
    bool halves = false;
    int outRowCount = 0;
    QSize outSize;
    int paddedWidth = 0;
    int filled = 0;           // rows of the current band written
    Plane lastRow;            // the picture's last row, repeated below it
};

constexpr int kRingSize = 8;
constexpr int kRingBatch = 4;
constexpr size_t kRingBlockBytes = size_t(512) << 10;

// Rounded to cache lines, so no two planes share one.
size_t planeBytes(int w, int h)
{
    return (size_t(w) * size_t(h) + 63) & ~size_t(63);
}

// Decodes band after band and turns the rows into encoder bands; runs on a codec thread so
// decoding and encoding overlap on two cores.
void produce(JpegDecompressor &dec, Component *comps, int count, Band *bands, int bandsTotal, BandRing &ring)
{
    jpeg_decompress_struct &info = dec.info();
    JSAMPARRAY inBands[3];
    for (int c = 0; c < count; ++c)
        inBands[c] = comps[c].inRows;
    int current = -1;
    int bandsWritten = 0;
    auto emitRow = [&](Component &k, int c, const uint8_t *a, const uint8_t *b, int outY) {
        uint8_t *out = bands[current].rows[c][k.filled];
        const int w = k.outSize.width();
        if (outY >= k.outSize.height() || !a) {
            std::memcpy(out, k.lastRow.data, size_t(k.paddedWidth));
        } else {
            if (!k.halves) {
                std::memcpy(out, a, size_t(w));
            } else {
                const int pairs = std::min(w, k.inWidth / 2);
                for (int x = 0; x < pairs; ++x)
                    out[x] = uint8_t((a[2 * x] + a[2 * x + 1] + b[2 * x] + b[2 * x + 1] + 1 + (x & 1)) >> 2);
                for (int x = pairs; x < w; ++x)
                    out[x] = uint8_t((a[2 * x] + b[2 * x] + 1) >> 1);
            }
            std::memset(out + w, out[w - 1], size_t(k.paddedWidth - w));
            if (outY == k.outSize.height() - 1)
                std::memcpy(k.lastRow.data, out, size_t(k.paddedWidth));
        }
        ++k.filled;
    };
    // Hands the band over once every component has all its rows.
    auto handOverIfFull = [&]() -> bool {
        for (int c = 0; c < count; ++c) {
            if (comps[c].filled < comps[c].outRowCount)
                return true;
        }
        if (bandsWritten < bandsTotal) {
            ring.pushFilled();
            ++bandsWritten;
        }
        for (int c = 0; c < count; ++c)
            comps[c].filled = 0;
        current = bandsWritten < bandsTotal ? ring.acquireFree() : -1;
        return current >= 0 || bandsWritten == bandsTotal;
    };

    current = ring.acquireFree();
    if (current < 0) {
        ring.finish(false);
        return;
    }
    while (info.output_scanline < info.output_height) {
        if (!dec.readRaw(inBands)) {
            ring.finish(true);
            return;
        }
        if (current < 0)
            continue;   // everything the encoder needs is out; drain the decoder
        for (int c = 0; c < count; ++c) {
            Component &k = comps[c];
            const int step = k.halves ? 2 : 1;
            for (int r = 0; r < k.inRowCount; r += step) {
                const int srcY = k.consumed + r;
                const int outY = k.halves ? srcY / 2 : srcY;
                const uint8_t *a = k.inRows[r];
                const uint8_t *b = (k.halves && srcY + 1 < k.inHeight) ? k.inRows[r + 1] : a;
                emitRow(k, c, a, b, outY);
            }
            k.consumed += k.inRowCount;
        }
        if (!handOverIfFull()) {
            ring.finish(false);   // the encoder stopped
            return;
        }
    }
    if (!dec.finish()) {
        ring.finish(true);
        return;
    }
    // The last band is short when the encoder's band is taller than what the decoder had left.
    while (bandsWritten < bandsTotal && current >= 0) {
        for (int c = 0; c < count; ++c) {
            Component &k = comps[c];
            while (k.filled < k.outRowCount)
                emitRow(k, c, nullptr, nullptr, k.outSize.height());
        }
        if (!handOverIfFull())
            break;
    }
    ring.finish(false);
}

} // namespace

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

    Component comps[3];
    int inWidths[3] = {};
    size_t blockBytes = 0;
    for (int c = 0; c < count; ++c) {
        Component &k = comps[c];
        const jpeg_component_info &ci = info.comp_info[c];
        k.inRowCount = ci.v_samp_factor * ci.DCT_scaled_size;
        k.inHeight = int(ci.downsampled_height);
        k.inWidth = int(ci.downsampled_width);
        k.outSize = encoderPlaneSize(target, c, count);
        k.halves = componentSize(ci) != k.outSize;
        k.outRowCount = (c == 0 || count == 1) ? encoderLumaRows : encoderLumaRows / 2;
        const int block = (c == 0 && count == 3) ? 16 : 8;
        k.paddedWidth = (k.outSize.width() + block - 1) / block * block;
        inWidths[c] = std::max(int(ci.width_in_blocks) * ci.DCT_scaled_size, k.inWidth);
        blockBytes += planeBytes(inWidths[c], k.inRowCount) + planeBytes(k.paddedWidth, 1)
            + kRingSize * planeBytes(k.paddedWidth, k.outRowCount);
    }
    // Every plane below lives in one pooled block of at least half a megabyte, mapped as a
    // huge page: zeroing it costs less than the hundred page faults of the planes apart, and
    // the next photo finds it again.
    PooledBuffer block = BufferPool::shared().take(std::max(blockBytes, kRingBlockBytes));
    if (block.isNull())
        return {};
    uint8_t *at = block.data();
    auto place = [&at](Plane &plane, int w, int h) {
        plane.placeAt(at, w, h);
        at += planeBytes(w, h);
    };
    Band bands[kRingSize];
    for (int c = 0; c < count; ++c) {
        Component &k = comps[c];
        place(k.in, inWidths[c], k.inRowCount);
        place(k.lastRow, k.paddedWidth, 1);
        for (int r = 0; r < k.inRowCount; ++r)
            k.inRows[r] = k.in.row(r);
        for (Band &band : bands) {
            place(band.planes[c], k.paddedWidth, k.outRowCount);
            for (int r = 0; r < k.outRowCount; ++r)
                band.rows[c][r] = band.planes[c].row(r);
            band.arrays[c] = band.rows[c];
        }
    }

    BandRing ring(kRingSize, kRingBatch);
    QFuture<void> decoding = QtConcurrent::run(codecThreads(), [&] {
        lowerThisWorkThread();
        produce(dec, comps, count, bands, bandsTotal, ring);
    });
    bool encoded = true;
    for (;;) {
        const int index = ring.takeFilled();
        if (index < 0)
            break;
        if (encoded && !encoder.writeRaw(bands[index].arrays)) {
            encoded = false;
            ring.stop();
        }
        ring.release();
    }
    // Only once the decoder is done with the ring: it reports the end before it returns.
    decoding.waitForFinished();
    if (ring.failed()) {
        decodeFailed = true;
        return {};
    }
    if (!encoded || !encoder.finish())
        return {};
    return encoder.take();
}

} // namespace imaging
