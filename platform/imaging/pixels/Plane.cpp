/*
 * Manages 8-bit sample planes and scales them. A plane either borrows a buffer from the shared
 * pool or points at its caller's memory, and its edges can be filled out with copies of the last
 * column and row. Halving has its own integer path; the general path builds a table of fixed-point
 * weights per axis, filters the source rows it needs horizontally, then blends them vertically
 * into the destination. Both scalers write into a plane that must be allocated beforehand.
 */
#include "platform/imaging/pixels/Plane.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace imaging {

bool Plane::allocate(int w, int h, int ch, int strideWidth, int rows)
{
    width = w;
    height = h;
    channels = ch;
    stride = qint64(std::max(strideWidth, w)) * ch;
    // The new buffer is taken before the old one goes back, so a plane allocated again briefly
    // holds both. When this fails the sizes are already set, and only the null data tells.
    storage = BufferPool::shared().take(size_t(stride) * size_t(std::max(rows, h)));
    data = storage.data();
    return data != nullptr;
}

void Plane::placeAt(uint8_t *at, int w, int h, int ch)
{
    // Gives back a pooled buffer the plane may still hold, so `at` must not point into this
    // plane's own storage.
    storage = PooledBuffer();
    data = at;
    width = w;
    height = h;
    channels = ch;
    stride = qint64(w) * ch;
}

void Plane::extendEdges(int paddedWidth, int paddedHeight)
{
    // The storage must have room for paddedWidth pixels in each row and for paddedHeight rows;
    // nothing here checks that.
    const int ch = channels;
    if (paddedWidth > width && width > 0) {
        for (int y = 0; y < height; ++y) {
            uint8_t *r = row(y);
            const uint8_t *last = r + (width - 1) * ch;
            for (int x = width; x < paddedWidth; ++x)
                std::memcpy(r + x * ch, last, ch);
        }
    }
    // Comes after the columns, so the copied last row already has its right padding and the corner
    // is filled too.
    if (height > 0) {
        for (int y = height; y < paddedHeight; ++y)
            std::memcpy(row(y), row(height - 1), size_t(paddedWidth) * ch);
    }
}

namespace {

// Catmull-Rom: sharp enough for photos, with mild overshoot that 8-bit clamping absorbs.
double cubic(double x)
{
    // The curve is 1 at 0, 0.5625 at 0.5, 0 at 1 and -0.0625 at 1.5; the negative part is what
    // sharpens.
    x = std::fabs(x);
    if (x < 1.0)
        return 1.5 * x * x * x - 2.5 * x * x + 1.0;
    if (x < 2.0)
        return -0.5 * x * x * x + 2.5 * x * x - 4.0 * x + 2.0;
    return 0.0;
}

// 16384 stands for a weight of one. With 15 bits that would be 32768, which int16_t cannot hold.
constexpr int kWeightBits = 14;

struct Taps {
    std::vector<int> first;     // first source index per destination index
    std::vector<int> count;     // taps per destination index
    // Each destination index has maxTaps slots, starting at index * maxTaps; only its first count
    // entries are read.
    std::vector<int16_t> weights;
    int maxTaps = 0;
};

Taps makeTaps(int srcLen, int dstLen)
{
    Taps t;
    const double scale = double(srcLen) / dstLen;
    const double stretch = std::max(1.0, scale);   // widen the kernel when shrinking
    const double radius = 2.0 * stretch;
    t.maxTaps = int(std::ceil(radius)) * 2 + 1;
    t.first.resize(dstLen);
    t.count.resize(dstLen);
    t.weights.assign(size_t(dstLen) * t.maxTaps, 0);
    std::vector<double> w(t.maxTaps);
    for (int i = 0; i < dstLen; ++i) {
        // Lines up pixel centres rather than left edges: shrinking 8 to 4 puts destination 0 at
        // 0.5, midway between sources 0 and 1.
        const double centre = (i + 0.5) * scale - 0.5;
        int lo = int(std::floor(centre - radius)) + 1;
        int hi = int(std::floor(centre + radius));
        // Taps beyond the picture are dropped, and dividing by the sum makes up for them.
        // Shrinking 8 to 4, index 1 has its centre at 2.5 and radius 4, so -1 to 6 becomes 0 to 6,
        // seven taps.
        lo = std::max(lo, 0);
        hi = std::min(hi, srcLen - 1);
        int n = std::min(hi - lo + 1, t.maxTaps);
        double sum = 0;
        for (int k = 0; k < n; ++k) {
            w[k] = cubic((lo + k - centre) / stretch);
            sum += w[k];
        }
        // Falls back to the nearest source sample, so the division below never meets a zero sum
        // and there is at least one tap.
        if (n <= 0 || sum == 0) {
            lo = std::clamp(int(std::lround(centre)), 0, srcLen - 1);
            n = 1;
            w[0] = sum = 1.0;
        }
        // Quantise so the weights add up to exactly one, keeping flat areas flat.
        int total = 0;
        int16_t *out = &t.weights[size_t(i) * t.maxTaps];
        for (int k = 0; k < n; ++k) {
            out[k] = int16_t(std::lround(w[k] / sum * (1 << kWeightBits)));
            total += out[k];
        }
        // The middle tap takes the rounding error: three equal weights round to 5461 each, 16383
        // together, so the middle one becomes 5462.
        out[n / 2] = int16_t(out[n / 2] + ((1 << kWeightBits) - total));
        t.first[i] = lo;
        t.count[i] = n;
    }
    return t;
}

inline uint8_t clamp8(int v)
{
    // Adds half a unit so the shift rounds to nearest, then cuts off the filter's overshoot on
    // both sides.
    v = (v + (1 << (kWeightBits - 1))) >> kWeightBits;
    return uint8_t(v < 0 ? 0 : (v > 255 ? 255 : v));
}

} // namespace

void halve(const Plane &src, Plane &dst)
{
    const int ch = src.channels;
    for (int y = 0; y < dst.height; ++y) {
        // With an odd height the last pair is one row used twice: of 3 source rows, destination
        // row 1 reads row 2 as both a and b.
        const uint8_t *a = src.row(std::min(2 * y, src.height - 1));
        const uint8_t *b = src.row(std::min(2 * y + 1, src.height - 1));
        uint8_t *out = dst.row(y);
        const int pairs = src.width / 2;
        if (ch == 1) {
            // Alternating rounding bias, as libjpeg does, so halving does not drift brighter.
            for (int x = 0; x < pairs; ++x)
                out[x] = uint8_t((a[2 * x] + a[2 * x + 1] + b[2 * x] + b[2 * x + 1] + 1 + (x & 1)) >> 2);
        } else {
            for (int x = 0; x < pairs; ++x)
                for (int c = 0; c < ch; ++c)
                    out[x * ch + c] = uint8_t((a[2 * x * ch + c] + a[(2 * x + 1) * ch + c] + b[2 * x * ch + c]
                                               + b[(2 * x + 1) * ch + c] + 1 + (x & 1)) >> 2);
        }
        // An odd source width leaves one column without a partner, so only its two vertical
        // neighbours are averaged.
        if (pairs < dst.width) {
            const int x = pairs;
            for (int c = 0; c < ch; ++c)
                out[x * ch + c] = uint8_t((a[2 * x * ch + c] + b[2 * x * ch + c] + 1) >> 1);
        }
    }
}

void resample(const Plane &src, Plane &dst)
{
    const int ch = src.channels;
    // Goes row by row because the two planes may have different strides.
    if (src.size() == dst.size()) {
        for (int y = 0; y < dst.height; ++y)
            std::memcpy(dst.row(y), src.row(y), size_t(dst.width) * ch);
        return;
    }
    const Taps hx = makeTaps(src.width, dst.width);
    const Taps vy = makeTaps(src.height, dst.height);

    // Horizontal pass into a row ring is not worth the bookkeeping: shrink each source row
    // needed by the vertical pass once, caching rows by index.
    std::vector<std::vector<uint8_t>> cache(static_cast<size_t>(vy.maxTaps));
    // -1 marks an empty slot, since source rows count from 0.
    std::vector<int> cachedRow(static_cast<size_t>(vy.maxTaps), -1);
    auto horizontal = [&](int sy) -> const uint8_t * {
        // A window spans at most maxTaps consecutive rows, so its rows land in different slots and
        // the pointers collected for it stay valid: with 5 slots, rows 3 to 7 use 3, 4, 0, 1, 2.
        const size_t slot = size_t(sy % vy.maxTaps);
        if (cachedRow[slot] == sy)
            return cache[slot].data();
        auto &out = cache[slot];
        out.resize(size_t(dst.width) * ch);
        const uint8_t *in = src.row(sy);
        for (int x = 0; x < dst.width; ++x) {
            const int16_t *w = &hx.weights[size_t(x) * hx.maxTaps];
            const uint8_t *p = in + hx.first[x] * ch;
            for (int c = 0; c < ch; ++c) {
                int acc = 0;
                for (int k = 0; k < hx.count[x]; ++k)
                    acc += w[k] * p[k * ch + c];
                // Rounded to 8 bits already here, so horizontal overshoot is clipped before the
                // vertical pass sees it.
                out[size_t(x) * ch + c] = clamp8(acc);
            }
        }
        cachedRow[slot] = sy;
        return out.data();
    };

    std::vector<const uint8_t *> rows(static_cast<size_t>(vy.maxTaps));
    const int rowBytes = dst.width * ch;
    std::vector<int> acc(static_cast<size_t>(rowBytes));
    for (int y = 0; y < dst.height; ++y) {
        const int n = vy.count[y];
        for (int k = 0; k < n; ++k)
            rows[k] = horizontal(vy.first[y] + k);
        const int16_t *w = &vy.weights[size_t(y) * vy.maxTaps];
        // Tap-outer order lets the compiler vectorise across the row.
        std::fill(acc.begin(), acc.end(), 0);
        // The sums keep their 14 fraction bits until the last tap is in, so each output sample is
        // rounded once in this pass.
        for (int k = 0; k < n; ++k) {
            const int wk = w[k];
            const uint8_t *r = rows[k];
            for (int i = 0; i < rowBytes; ++i)
                acc[i] += wk * r[i];
        }
        uint8_t *out = dst.row(y);
        for (int i = 0; i < rowBytes; ++i)
            out[i] = clamp8(acc[i]);
    }
}

} // namespace imaging
