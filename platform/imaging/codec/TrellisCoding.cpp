#include "platform/imaging/codec/TrellisCoding.h"

#include "platform/imaging/WorkThreads.h"
#include "platform/imaging/codec/CodecThreads.h"
#include "platform/imaging/codec/ZigZag.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <immintrin.h>

namespace imaging {

namespace {

constexpr const std::array<uint8_t, 64> &zigzag = kZigZag;

// Eight floats, one row of a block; the compiler maps it onto the vector registers it has.
typedef float Row __attribute__((vector_size(32)));
typedef int IntRow __attribute__((vector_size(32)));

struct DctBasis {
    // even[k][n] / odd[k][n]: the orthonormal basis c(k) cos((2n + 1) k pi / 16) for n < 4 of
    // the even and the odd outputs, times sqrt(8) so that two passes give libjpeg's scale
    // (8 x orthonormal).
    float even[4][4];
    float odd[4][4];
    DctBasis()
    {
        for (int k = 0; k < 8; ++k) {
            const double c = (k == 0 ? std::sqrt(1.0 / 8.0) : std::sqrt(2.0 / 8.0)) * std::sqrt(8.0);
            float *row = k % 2 ? odd[k / 2] : even[k / 2];
            for (int n = 0; n < 4; ++n)
                row[n] = float(c * std::cos((2 * n + 1) * k * M_PI / 16.0));
        }
    }
};

const DctBasis &dctBasis()
{
    static const DctBasis b;
    return b;
}

// One pass of the 1-D DCT over eight rows at once (out[k] = sum_n basis[k][n] in[n]), by its
// even and odd halves: basis[k][7 - n] = (-1)^k basis[k][n].
inline __attribute__((always_inline)) void dctPass(const Row *in, Row *out)
{
    const DctBasis &b = dctBasis();
    Row sum[4], diff[4];
    for (int n = 0; n < 4; ++n) {
        sum[n] = in[n] + in[7 - n];
        diff[n] = in[n] - in[7 - n];
    }
    for (int k = 0; k < 4; ++k) {
        Row e = sum[0] * b.even[k][0], o = diff[0] * b.odd[k][0];
        for (int n = 1; n < 4; ++n) {
            e += sum[n] * b.even[k][n];
            o += diff[n] * b.odd[k][n];
        }
        out[2 * k] = e;
        out[2 * k + 1] = o;
    }
}

// The rows of an 8 x 8 block become its columns, by lane shuffles (unpack, shuffle, swap of
// halves) rather than one lane at a time through memory.
inline __attribute__((always_inline)) void transpose(Row *r)
{
    Row t[8], u[8];
    for (int i = 0; i < 8; i += 2) {
        t[i] = __builtin_shufflevector(r[i], r[i + 1], 0, 8, 1, 9, 4, 12, 5, 13);
        t[i + 1] = __builtin_shufflevector(r[i], r[i + 1], 2, 10, 3, 11, 6, 14, 7, 15);
    }
    for (int i = 0; i < 8; i += 4)
        for (int j = 0; j < 2; ++j) {
            u[i + 2 * j] = __builtin_shufflevector(t[i + j], t[i + j + 2], 0, 1, 8, 9, 4, 5, 12, 13);
            u[i + 2 * j + 1] = __builtin_shufflevector(t[i + j], t[i + j + 2], 2, 3, 10, 11, 6, 7, 14, 15);
        }
    for (int i = 0; i < 4; ++i) {
        r[i] = __builtin_shufflevector(u[i], u[i + 4], 0, 1, 2, 3, 8, 9, 10, 11);
        r[i + 4] = __builtin_shufflevector(u[i], u[i + 4], 4, 5, 6, 7, 12, 13, 14, 15);
    }
}

// Separable 8 x 8 forward DCT of samples around 128, rounded to libjpeg's scale, written in
// zig-zag order: the order the trellis visits and the store packs. Also built for AVX2 (one
// register a row): the same additions and products lane by lane, so the same result.
__attribute__((target_clones("avx2", "default"))) void forwardDct(const JSAMPROW *rows, JDIMENSION x, JCOEF *out)
{
    typedef int16_t ShortRow __attribute__((vector_size(16)));
    typedef float HalfRow __attribute__((vector_size(16)));
    Row in[8], vertical[8];
    const __m128i zero = _mm_setzero_si128();
    for (int n = 0; n < 8; ++n) {
        // Widened by unpacking with zeros: the compiler's own widening of a vector of bytes
        // goes one byte at a time through the integer registers.
        const __m128i shorts = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(rows[n] + x)), zero);
        const HalfRow low = HalfRow(_mm_cvtepi32_ps(_mm_unpacklo_epi16(shorts, zero)));
        const HalfRow high = HalfRow(_mm_cvtepi32_ps(_mm_unpackhi_epi16(shorts, zero)));
        in[n] = __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7) - 128.0f;
    }
    dctPass(in, vertical);
    transpose(vertical);
    dctPass(vertical, in);   // in[l][r]: row r, horizontal frequency l
    transpose(in);
    // Rounded, two rows a vector; then each sixteen of the zig-zag order picked from the first
    // half of the block or the second by lane shuffles.
    typedef int16_t Shorts __attribute__((vector_size(32)));
    ShortRow coded[8];
    for (int r = 0; r < 8; ++r) {
        const Row v = in[r];
        coded[r] = __builtin_convertvector(
            __builtin_convertvector(v + (v >= 0 ? Row{} + 0.5f : Row{} - 0.5f), IntRow), ShortRow);
    }
    Shorts pairs[4];
    for (int p = 0; p < 4; ++p)
        pairs[p] = __builtin_shufflevector(coded[2 * p], coded[2 * p + 1], 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                                           13, 14, 15);
    const Shorts zigzagOut[4] = {
        __builtin_shufflevector(pairs[0], pairs[1], 0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 0, 25, 18, 11, 4, 5),
        __builtin_shufflevector(pairs[0], pairs[1], 12, 19, 26, 0, 0, 0, 0, 0, 27, 20, 13, 6, 7, 14, 21, 28),
        __builtin_shufflevector(pairs[0], pairs[1], 0, 0, 0, 0, 0, 0, 0, 0, 29, 22, 15, 23, 30, 0, 0, 0),
        __builtin_shufflevector(pairs[0], pairs[1], 0, 0, 0, 0, 0, 31, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    };
    const Shorts fromSecondHalf[4] = {
        __builtin_shufflevector(pairs[2], pairs[3], 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
        __builtin_shufflevector(pairs[2], pairs[3], 0, 0, 0, 1, 8, 16, 9, 2, 0, 0, 0, 0, 0, 0, 0, 0),
        __builtin_shufflevector(pairs[2], pairs[3], 3, 10, 17, 24, 25, 18, 11, 4, 0, 0, 0, 0, 0, 5, 12, 19),
        __builtin_shufflevector(pairs[2], pairs[3], 26, 27, 20, 13, 6, 0, 7, 14, 21, 28, 29, 22, 15, 23, 30, 31),
    };
    const Shorts second[4] = {
        Shorts {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0},
        Shorts {0, 0, 0, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0},
        Shorts {-1, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, -1, -1, -1},
        Shorts {-1, -1, -1, -1, -1, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    };
    for (int j = 0; j < 4; ++j) {
        const Shorts v = second[j] ? fromSecondHalf[j] : zigzagOut[j];
        std::memcpy(out + 16 * j, &v, sizeof v);
    }
}

int bitSize(int v)
{
    return v == 0 ? 0 : 32 - __builtin_clz(unsigned(v));
}

// Rounds the transform to the nearest step, as libjpeg's own quantiser does: (|raw| + divisor / 2)
// / divisor, by the divisor's inverse. For divisors up to 2040 (8 x 255) and dividends below
// 2^16, a quotient that is not whole is at least 1/2040 from the next whole number and the
// product misses the true quotient by less than 2^-36, so a margin of 2^-20 before truncating
// gives exactly the integer division.
int roundToStep(int raw, int divisor, double inverse)
{
    const int q = int(double(std::abs(raw) + divisor / 2) * inverse + 0x1p-20);
    return raw >= 0 ? q : -q;
}

} // namespace

// Estimated code lengths in bits, times lambda: for each run of zeros before a value of each
// size, the symbol and its extra bits with the ZRLs a long run needs.
struct TrellisCoder::RunCosts {
    static constexpr int sizes = 16;
    float run[64][sizes];
    float eob;
    void update(const float *symbolBits, float lambda)
    {
        float symbol[256];
        for (int s = 0; s < 256; ++s)
            symbol[s] = lambda * symbolBits[s];
        for (int r = 0; r < 64; ++r)
            for (int size = 0; size < sizes; ++size)
                run[r][size] = float(r >> 4) * symbol[0xF0] + symbol[((r & 15) << 4) | size] + lambda * float(size);
        eob = symbol[0x00];
    }
};

namespace {

using RunCosts = TrellisCoder::RunCosts;

// A band's blocks are shared out in up to this many parts, one a core.
constexpr int maxParts = 4;

// The standard table's code lengths count as this many symbols until the picture's own outweigh
// them (one row of blocks of a 12-megapixel photo codes some thousands).
constexpr double standardWeight = 2000;

// A block's quantiser in the zig-zag order its coefficients are kept in.
struct BlockSteps {
    alignas(16) float inverse[64];   // 1 / (8 x quantiser step)
    int dcDivisor = 0;               // 8 x the DC's step
    double dcInverse = 0;
    // A raw value above this rounds to a nonzero AC value (half the divisor, less one; never
    // for the DC).
    alignas(16) int16_t codedAbove[64];
};

BlockSteps blockSteps(const JQUANT_TBL &table)
{
    BlockSteps s;
    for (int k = 0; k < 64; ++k) {
        const int divisor = 8 * int(table.quantval[zigzag[k]]);
        s.inverse[k] = 1.0f / float(divisor);
        s.codedAbove[k] = int16_t(k == 0 ? INT16_MAX : divisor / 2 - 1);
    }
    s.dcDivisor = 8 * int(table.quantval[0]);
    s.dcInverse = 1.0 / double(s.dcDivisor);
    return s;
}

// Each AC coefficient to its nearest step, halfway ones to the smaller magnitude: they cost
// fewer bits for the same error. A photo that was a JPEG before puts many coefficients exactly
// halfway, wherever its own step was half of ours (3.4 % of the bytes of a 12-megapixel photo
// at the same PSNR, bench/README.md).
void roundBlock(JCOEF *block, const BlockSteps &steps)
{
    const JCOEF dc = JCOEF(roundToStep(block[0], steps.dcDivisor, steps.dcInverse));
    // Half a unit of the transform below each value moves exact halves down and nothing else:
    // the transform is in whole units, far coarser than the float error.
    for (int n = 0; n < 64; ++n) {
        const int raw = block[n];
        const int v = int((float(std::abs(raw)) - 0.5f) * steps.inverse[n] + 0.5f);
        block[n] = JCOEF(raw < 0 ? -v : v);
    }
    block[0] = dc;
}

// Eight stores: the compiler's own fill of 128 bytes is a string instruction that costs more
// to start than this takes.
inline void clearBlock(JCOEF *block)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i *p = reinterpret_cast<__m128i *>(block);
    _mm_storeu_si128(p, zero);
    _mm_storeu_si128(p + 1, zero);
    _mm_storeu_si128(p + 2, zero);
    _mm_storeu_si128(p + 3, zero);
    _mm_storeu_si128(p + 4, zero);
    _mm_storeu_si128(p + 5, zero);
    _mm_storeu_si128(p + 6, zero);
    _mm_storeu_si128(p + 7, zero);
}

// A value whose rounded magnitude saves more distortion by being coded as 1 than this many
// bits could buy is never zeroed: coding it adds one symbol and can lengthen the next one's
// code, each at most 16 bits and their extra bits.
constexpr float mostBitsAZeroSaves = 40.0f;

// The AC values of one block (zig-zag order) minimising sum (x - v)^2 + lambda x bits, x the
// coefficient in quantiser steps. Nodes are the positions whose rounded value is not zero; each
// may take its rounded magnitude or one less (zero is the run's), and its cost is the best over
// every earlier node of the zeros between (their distortion and the run's bits, ZRLs included).
// No path skips a node that is never zeroed, so the search for a predecessor stops there.
// `counts`, when given, gets the run/size symbols of the values chosen (EOB is 0x00, ZRL 0xF0).
// Also built for AVX2, whose three-operand forms spare the copies between registers: the same
// float operations, so the same choice.
__attribute__((target_clones("avx2", "default"))) void trellisBlock(JCOEF *block, const BlockSteps &steps,
                                                                    const RunCosts &costs, float lambda,
                                                                    std::array<uint32_t, 256> *counts)
{
    // Most blocks of a smooth picture round to their DC alone: nothing to choose. (2|raw| below
    // the divisor leaves x under a half by far more than the float error, so this is exact.)
    // The divisor is even: 2|raw| >= divisor is |raw| > divisor / 2 - 1.
    int coded = 0;
    for (int n = 0; n < 64; n += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(block + n));
        const __m128i magnitude = _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v));
        coded |= _mm_movemask_epi8(_mm_cmpgt_epi16(magnitude, _mm_load_si128(reinterpret_cast<const __m128i *>(steps.codedAbove + n))));
    }
    const JCOEF dc = JCOEF(roundToStep(block[0], steps.dcDivisor, steps.dcInverse));
    if (!coded) {
        clearBlock(block);
        block[0] = dc;
        if (counts)
            ++(*counts)[0x00];
        return;
    }
    // x in quantiser steps; the distortion of zeroing everything from position 1 to k (a running
    // sum of x^2); and the positions whose rounded value is not zero, as bits, so the search
    // below visits only them without a branch per position. The magnitudes, products and the
    // test are eight and four lanes at a time, straight from the block's registers; only the
    // running sum is one at a time, and in the same order, so every value is what a plain loop
    // gives.
    alignas(16) float magnitude[64];
    alignas(16) float square[64];
    uint64_t nonZero = 0;
    const __m128 half = _mm_set1_ps(0.5f), one = _mm_set1_ps(1.0f);
    const __m128i zero = _mm_setzero_si128();
    for (int n = 0; n < 64; n += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(block + n));
        // |v| widened without its sign: -32768 becomes 32768, as std::abs of the int does.
        const __m128i absolute = _mm_max_epi16(v, _mm_sub_epi16(zero, v));
        const __m128i halves[2] = {_mm_unpacklo_epi16(absolute, zero), _mm_unpackhi_epi16(absolute, zero)};
        for (int h = 0; h < 2; ++h) {
            const int k = n + 4 * h;
            const __m128 x = _mm_mul_ps(_mm_cvtepi32_ps(halves[h]), _mm_load_ps(steps.inverse + k));
            _mm_store_ps(magnitude + k, x);
            _mm_store_ps(square + k, _mm_mul_ps(x, x));
            // int(x + 0.5) != 0, for x >= 0.
            nonZero |= uint64_t(_mm_movemask_ps(_mm_cmpge_ps(_mm_add_ps(x, half), one))) << k;
        }
    }
    nonZero &= ~uint64_t(1);   // the DC is not the trellis's
    float zeroDistortion[64];
    zeroDistortion[0] = 0;
    // Unrolled, so that the search below can start while the sum still runs.
#pragma GCC unroll 63
    for (int k = 1; k < 64; ++k)
        zeroDistortion[k] = zeroDistortion[k - 1] + square[k];
    float best[64];
    int chosen[64];
    int from[64];
    int nodes[64];
    float base[64];             // best[j] - zeroDistortion[j] of node i
    int nodeCount = 1;
    int firstCandidate = 0;     // the last node no path may skip
    nodes[0] = 0;
    best[0] = 0;
    base[0] = 0;
    const float mostSaved = lambda * mostBitsAZeroSaves;
    for (uint64_t left = nonZero; left; left &= left - 1) {
        const int k = __builtin_ctzll(left);
        const float x = magnitude[k];
        const int a = int(x + 0.5f);
        best[k] = 3.4e38f;
        // One less only when that is a smaller size: within a size it costs the same bits
        // for more error.
        const int lowest = a > 1 && (a & (a - 1)) == 0 ? a - 1 : a;
        for (int v = a; v >= lowest; --v) {
            const int size = bitSize(v);
            const float d = (x - float(v)) * (x - float(v)) + zeroDistortion[k - 1];
            // The first cheapest predecessor, chosen without a branch: which one wins is
            // what the branch predictor cannot learn.
            float cheapest = 3.4e38f;
            int which = firstCandidate;
            for (int i = firstCandidate; i < nodeCount; ++i) {
                const float cost = base[i] + costs.run[k - nodes[i] - 1][size] + d;
                const bool cheaper = cost < cheapest;
                cheapest = cheaper ? cost : cheapest;
                which = cheaper ? i : which;
            }
            if (cheapest < best[k]) {
                best[k] = cheapest;
                chosen[k] = v;
                from[k] = nodes[which];
            }
        }
        base[nodeCount] = best[k] - zeroDistortion[k];
        if (2.0f * x - 1.0f > mostSaved)
            firstCandidate = nodeCount;
        nodes[nodeCount++] = k;
    }
    int last = 0;
    float total = 3.4e38f;
    for (int i = firstCandidate; i < nodeCount; ++i) {
        const int j = nodes[i];
        const float t = base[i] + zeroDistortion[63] + (j < 63 ? costs.eob : 0.0f);
        if (t < total) {
            total = t;
            last = j;
        }
    }
    // One walk back along the path: each kept value with its sign (read before the block is
    // cleared) and, when counted, its symbol. Every value on the path is at least 1: the zeros
    // between two are the run before the later.
    int keptAt[64];
    JCOEF keptValue[64];
    int kept = 0;
    for (int k = last; k > 0; k = from[k]) {
        keptAt[kept] = k;
        keptValue[kept++] = JCOEF(block[k] < 0 ? -chosen[k] : chosen[k]);
        if (counts) {
            int run = k - from[k] - 1;
            for (; run > 15; run -= 16)
                ++(*counts)[0xF0];
            ++(*counts)[size_t((run << 4) | bitSize(chosen[k]))];
        }
    }
    clearBlock(block);
    block[0] = dc;
    for (int i = 0; i < kept; ++i)
        block[keptAt[i]] = keptValue[i];
    if (counts && last < 63)
        ++(*counts)[0x00];
}

} // namespace

// Here, where RunCosts is whole: the members own them through unique_ptr.
TrellisCoder::TrellisCoder() = default;

TrellisCoder::~TrellisCoder()
{
    stopCounting();
}

void TrellisCoder::stopCounting()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_rowsChanged.notify_one();
    m_counting.waitForFinished();
}

void TrellisCoder::countRows(JDIMENSION rows)
{
    for (JDIMENSION i = 0; i < rows; ++i) {
        {
            std::unique_lock lock(m_mutex);
            m_rowsChanged.wait(lock, [&] { return m_stop || m_rowsReady > i; });
            if (m_rowsReady <= i)
                return;   // the picture was given up
        }
        m_scans.addRow(m_packed, i);
    }
    m_scans.finish();
}

void TrellisCoder::prepare(j_compress_ptr info, float lumaLambda, float chromaLambda)
{
    m_components = info->num_components;
    m_packed.prepare(*info);
    m_scans.prepare(*info);
    for (int c = 0; c < m_components; ++c) {
        m_widthInBlocks[c] = m_packed.widthInBlocks(c);
        m_heightInBlocks[c] = m_packed.heightInBlocks(c);
        m_lambdas[c] = std::max(c == 0 ? lumaLambda : chromaLambda, 0.0f);
    }
    for (int c = 0; c < m_components; ++c)
        m_band[c] = std::make_unique<JBLOCK[]>(size_t(info->comp_info[c].v_samp_factor) * m_widthInBlocks[c]);
    m_imcuRow = 0;
    for (int t = 0; t < NUM_HUFF_TBLS; ++t) {
        m_counts[t] = {};
        m_standardLengths[t] = {};
        m_costs[t].reset();
        m_tableLambdas[t] = 0;
        if (const JHUFF_TBL *table = info->ac_huff_tbl_ptrs[t]) {
            // bits[l]: how many codes are l bits long, for the symbols in huffval's order.
            int next = 0;
            for (int l = 1; l <= 16; ++l)
                for (int i = 0; i < table->bits[l] && next < 256; ++i)
                    m_standardLengths[t][table->huffval[next++]] = uint8_t(l);
        }
    }
    // A table's lambda is its components' (luma's, or the one the chroma components share).
    for (int c = 0; c < m_components; ++c)
        if (m_lambdas[c] > 0)
            m_tableLambdas[info->comp_info[c].ac_tbl_no] = m_lambdas[c];
    for (int t = 0; t < NUM_HUFF_TBLS; ++t)
        if (m_tableLambdas[t] > 0) {
            m_costs[t] = std::make_unique<RunCosts>();
            updateCosts(t);
        }
    const int v = std::max(1, info->comp_info[0].v_samp_factor);
    const JDIMENSION rows = (m_heightInBlocks[0] + JDIMENSION(v) - 1) / JDIMENSION(v);
    m_rowsReady = 0;
    m_stop = false;
    m_counting = QtConcurrent::run(codecThreads(), [this, rows] {
        lowerThisWorkThread();
        countRows(rows);
    });
}

void TrellisCoder::updateCosts(int table)
{
    const std::array<uint32_t, 256> &counts = m_counts[table];
    double total = standardWeight;
    for (uint32_t n : counts)
        total += n;
    float bits[256];
    for (int s = 0; s < 256; ++s) {
        const int length = m_standardLengths[table][s];
        const double prior = length ? standardWeight * std::ldexp(1.0, -length) : 0.0;
        const double n = double(counts[s]) + prior;
        bits[s] = float(n > 0 ? std::clamp(std::log2(total / n), 1.0, 16.0) : 16.0);
    }
    m_costs[table]->update(bits, m_tableLambdas[table]);
}

bool TrellisCoder::writeBand(j_compress_ptr info, JSAMPIMAGE bands)
{
    BlockSteps steps[MAX_COMPONENTS];
    for (int c = 0; c < m_components; ++c)
        steps[c] = blockSteps(*info->quant_tbl_ptrs[info->comp_info[c].quant_tbl_no]);
    // Each part transforms and quantises a slice of every row of blocks in the band and counts
    // its symbols apart; the counts are summed after, so the split changes nothing written.
    const int parts = std::clamp(usableCores(), 1, maxParts);
    std::array<uint32_t, 256> counts[maxParts][NUM_HUFF_TBLS];
    shareOut(parts, parts - 1, [] {}, [&](int part) {
        for (auto &table : counts[part])
            table = {};
        for (int c = 0; c < m_components; ++c) {
            const int v = info->comp_info[c].v_samp_factor;
            const int t = info->comp_info[c].ac_tbl_no;
            const RunCosts *costs = m_lambdas[c] > 0 ? m_costs[t].get() : nullptr;
            const JDIMENSION width = m_widthInBlocks[c];
            const JDIMENSION first = width * JDIMENSION(part) / JDIMENSION(parts);
            const JDIMENSION end = width * JDIMENSION(part + 1) / JDIMENSION(parts);
            for (int r = 0; r < v; ++r) {
                const JDIMENSION blockRow = JDIMENSION(m_imcuRow * v + r);
                if (blockRow >= m_heightInBlocks[c])
                    break;
                const JSAMPROW *rows = bands[c] + r * DCTSIZE;
                JBLOCK *out = m_band[c].get() + size_t(r) * width;
                // The symbols of one block row in two are the picture's as closely as the costs
                // need.
                const bool counted = costs && blockRow % 2 == 0;
                for (JDIMENSION b = first; b < end; ++b) {
                    forwardDct(rows, b * DCTSIZE, out[b]);
                    if (!costs) {
                        roundBlock(out[b], steps[c]);
                        continue;
                    }
                    trellisBlock(out[b], steps[c], *costs, m_lambdas[c], counted ? &counts[part][t] : nullptr);
                }
            }
        }
    });
    for (int c = 0; c < m_components; ++c) {
        const int v = info->comp_info[c].v_samp_factor;
        for (int r = 0; r < v && JDIMENSION(m_imcuRow * v + r) < m_heightInBlocks[c]; ++r)
            if (!m_packed.appendRow(c, m_band[c].get() + size_t(r) * m_widthInBlocks[c]))
                return false;
    }
    // The costs of the rows below follow what was chosen here.
    for (int t = 0; t < NUM_HUFF_TBLS; ++t) {
        if (!m_costs[t])
            continue;
        for (int p = 0; p < parts; ++p)
            for (int s = 0; s < 256; ++s)
                m_counts[t][size_t(s)] += counts[p][t][size_t(s)];
        updateCosts(t);
    }
    ++m_imcuRow;
    // Every component's rows of this iMCU row are in: the scan choice may count them.
    {
        std::lock_guard lock(m_mutex);
        m_rowsReady = JDIMENSION(m_imcuRow);
    }
    m_rowsChanged.notify_one();
    return true;
}

bool TrellisCoder::finish(j_compress_ptr info)
{
    const bool complete = m_rowsReady * JDIMENSION(std::max(1, info->comp_info[0].v_samp_factor)) >= m_heightInBlocks[0];
    stopCounting();
    return complete;
}

} // namespace imaging
