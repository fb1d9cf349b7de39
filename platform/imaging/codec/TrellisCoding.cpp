#include "platform/imaging/codec/TrellisCoding.h"

#include "platform/imaging/WorkThreads.h"
#include "platform/imaging/codec/CodecThreads.h"

#include <QtConcurrent/QtConcurrentRun>

#include <QThreadPool>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace imaging {

namespace {

// Zig-zag position -> natural (row-major) index.
constexpr std::array<uint8_t, 64> zigzag = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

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

// Separable 8 x 8 forward DCT of samples around 128, rounded to libjpeg's scale. Also built for
// AVX2 (one register a row): the same additions and products lane by lane, so the same result.
__attribute__((target_clones("avx2", "default"))) void forwardDct(const JSAMPROW *rows, JDIMENSION x, JCOEF *out)
{
    Row in[8], vertical[8];
    for (int n = 0; n < 8; ++n) {
        const JSAMPLE *p = rows[n] + x;
        for (int i = 0; i < 8; ++i)
            in[n][i] = float(p[i]) - 128.0f;
    }
    dctPass(in, vertical);
    for (int m = 0; m < 8; ++m)
        for (int r = 0; r < 8; ++r)
            in[m][r] = vertical[r][m];
    dctPass(in, vertical);   // vertical[l][r]: row r, horizontal frequency l
    for (int l = 0; l < 8; ++l) {
        const Row v = vertical[l];
        const IntRow rounded = __builtin_convertvector(v + (v >= 0 ? Row{} + 0.5f : Row{} - 0.5f), IntRow);
        for (int r = 0; r < 8; ++r)
            out[r * 8 + l] = JCOEF(rounded[r]);
    }
}

int bitSize(int v)
{
    return v == 0 ? 0 : 32 - __builtin_clz(unsigned(v));
}

// Rounds the transform to the nearest step, as libjpeg's own quantiser does.
int roundToStep(int raw, int divisor)
{
    return raw >= 0 ? (raw + divisor / 2) / divisor : -((-raw + divisor / 2) / divisor);
}

// Counts the AC run/size symbols (EOB is 0x00, ZRL 0xF0) of one block rounded to its steps.
void countRounded(const JCOEF *block, const float *inverseSteps, std::array<uint32_t, 256> &counts)
{
    int run = 0;
    for (int k = 1; k < 64; ++k) {
        const int v = int(std::fabs(float(block[zigzag[k]])) * inverseSteps[k] + 0.5f);
        if (v == 0) {
            ++run;
            continue;
        }
        for (; run > 15; run -= 16)
            ++counts[0xF0];
        ++counts[(run << 4) | bitSize(v)];
        run = 0;
    }
    if (run > 0)
        ++counts[0x00];
}

// Estimated code lengths in bits from the symbol counts, times lambda: for each run of zeros
// before a value of each size, the symbol and its extra bits with the ZRLs a long run needs.
struct RunCosts {
    static constexpr int sizes = 16;
    float run[64][sizes];
    float eob;
    RunCosts(const std::array<uint32_t, 256> &counts, float lambda)
    {
        double total = 0;
        for (uint32_t c : counts)
            total += c;
        float symbol[256];
        for (int s = 0; s < 256; ++s) {
            const double bits = counts[s] ? std::log2(total / counts[s]) : 16.0;
            symbol[s] = lambda * float(std::clamp(bits, 1.0, 16.0));
        }
        for (int r = 0; r < 64; ++r)
            for (int size = 0; size < sizes; ++size)
                run[r][size] = float(r >> 4) * symbol[0xF0] + symbol[((r & 15) << 4) | size] + lambda * float(size);
        eob = symbol[0x00];
    }
};

struct BlockSteps {
    float inverse[64];   // 1 / (8 x quantiser step), zig-zag order
    float naturalInverse[64];
    int divisor[64];     // 8 x step, natural order
};

BlockSteps blockSteps(const JQUANT_TBL &table)
{
    BlockSteps s;
    for (int k = 0; k < 64; ++k) {
        s.divisor[k] = 8 * int(table.quantval[k]);
        s.naturalInverse[k] = 1.0f / float(s.divisor[k]);
    }
    for (int k = 0; k < 64; ++k)
        s.inverse[k] = 1.0f / float(s.divisor[zigzag[k]]);
    return s;
}

// Each AC coefficient to its nearest step, halfway ones to the smaller magnitude: they cost
// fewer bits for the same error. A photo that was a JPEG before puts many coefficients exactly
// halfway, wherever its own step was half of ours (3.4 % of the bytes of a 12-megapixel photo
// at the same PSNR, bench/README.md).
void roundBlock(JCOEF *block, const BlockSteps &steps)
{
    const JCOEF dc = JCOEF(roundToStep(block[0], steps.divisor[0]));
    // Half a unit of the transform below each value moves exact halves down and nothing else:
    // the transform is in whole units, far coarser than the float error.
    for (int n = 0; n < 64; ++n) {
        const int raw = block[n];
        const int v = int((float(std::abs(raw)) - 0.5f) * steps.naturalInverse[n] + 0.5f);
        block[n] = JCOEF(raw < 0 ? -v : v);
    }
    block[0] = dc;
}

// A value whose rounded magnitude saves more distortion by being coded as 1 than this many
// bits could buy is never zeroed: coding it adds one symbol and can lengthen the next one's
// code, each at most 16 bits and their extra bits.
constexpr float mostBitsAZeroSaves = 40.0f;

// The AC values of one block minimising sum (x - v)^2 + lambda x bits, x the coefficient in
// quantiser steps. Nodes are the positions whose rounded value is not zero; each may take its
// rounded magnitude or one less (zero is the run's), and its cost is the best over every earlier node of the zeros
// between (their distortion and the run's bits, ZRLs included). No path skips a node that is
// never zeroed, so the search for a predecessor stops there.
void trellisBlock(JCOEF *block, const BlockSteps &steps, const RunCosts &costs, float lambda)
{
    // x in quantiser steps, in zig-zag order; the distortion of zeroing everything from
    // position 1 to k (a running sum of x^2); and the positions whose rounded value is not
    // zero, as bits, so the search below visits only them without a branch per position.
    float magnitude[64];
    float zeroDistortion[64];
    uint64_t nonZero = 0;
    zeroDistortion[0] = 0;
    for (int k = 1; k < 64; ++k) {
        const float x = std::fabs(float(block[zigzag[k]])) * steps.inverse[k];
        magnitude[k] = x;
        zeroDistortion[k] = zeroDistortion[k - 1] + x * x;
        nonZero |= uint64_t(int(x + 0.5f) != 0) << k;
    }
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
            for (int i = firstCandidate; i < nodeCount; ++i) {
                const float cost = base[i] + costs.run[k - nodes[i] - 1][size] + d;
                if (cost < best[k]) {
                    best[k] = cost;
                    chosen[k] = v;
                    from[k] = nodes[i];
                }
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
    const JCOEF dc = JCOEF(roundToStep(block[0], steps.divisor[0]));
    // The signs of the kept values, read before the block is cleared.
    int signs[64];
    for (int k = last; k > 0; k = from[k])
        signs[k] = block[zigzag[k]] < 0;
    std::fill_n(block, DCTSIZE2, JCOEF(0));
    block[0] = dc;
    for (int k = last; k > 0; k = from[k])
        block[zigzag[k]] = JCOEF(signs[k] ? -chosen[k] : chosen[k]);
}

// Runs `work(part)` for parts 0 … count-1 on this thread and on the codec threads that are idle
// now: each takes the next part left, so a helper that starts late (the threads busy with
// other photos) finds none and costs nothing, and this thread never waits for a part not begun.
template<typename Work>
void runParts(int count, const Work &work)
{
    std::atomic<int> next {0};
    const auto drain = [&] {
        for (int p = next++; p < count; p = next++)
            work(p);
    };
    QThreadPool *pool = codecThreads();
    const int helpers = std::clamp(pool->maxThreadCount() - pool->activeThreadCount(), 0, std::min(3, usableCores() - 1));
    std::vector<QFuture<void>> others;
    others.reserve(size_t(helpers));
    for (int h = 0; h < helpers; ++h)
        others.push_back(QtConcurrent::run(pool, [&drain] {
            lowerThisWorkThread();
            drain();
        }));
    drain();
    // A helper not yet started is run here, and finds nothing left.
    for (QFuture<void> &f : others)
        f.waitForFinished();
}

} // namespace

void TrellisCoder::prepare(j_compress_ptr info, bool rateModel)
{
    m_rateModel = rateModel;
    m_components = info->num_components;
    int maxH = 1, maxV = 1;
    for (int c = 0; c < m_components; ++c) {
        maxH = std::max(maxH, info->comp_info[c].h_samp_factor);
        maxV = std::max(maxV, info->comp_info[c].v_samp_factor);
    }
    for (int c = 0; c < m_components; ++c) {
        const jpeg_component_info &ci = info->comp_info[c];
        // As libjpeg's own setup sizes each component.
        m_widthInBlocks[c] = JDIMENSION((long(info->image_width) * ci.h_samp_factor + maxH * DCTSIZE - 1) / (maxH * DCTSIZE));
        m_heightInBlocks[c] = JDIMENSION((long(info->image_height) * ci.v_samp_factor + maxV * DCTSIZE - 1) / (maxV * DCTSIZE));
        const JDIMENSION width = (m_widthInBlocks[c] + ci.h_samp_factor - 1) / ci.h_samp_factor * ci.h_samp_factor;
        const JDIMENSION height = (m_heightInBlocks[c] + ci.v_samp_factor - 1) / ci.v_samp_factor * ci.v_samp_factor;
        m_arrays[c] = (*info->mem->request_virt_barray)(reinterpret_cast<j_common_ptr>(info), JPOOL_IMAGE, TRUE, width,
                                                       height, height);
    }
    (*info->mem->realize_virt_arrays)(reinterpret_cast<j_common_ptr>(info));
    for (int c = 0; c < m_components; ++c) {
        const BlockSteps steps = blockSteps(*info->quant_tbl_ptrs[info->comp_info[c].quant_tbl_no]);
        std::copy(std::begin(steps.inverse), std::end(steps.inverse), m_inverseSteps[c]);
    }
    m_counts = {};
    for (int c = 0; c < m_components; ++c) {
        const jpeg_component_info &ci = info->comp_info[c];
        const JDIMENSION height = (m_heightInBlocks[c] + ci.v_samp_factor - 1) / ci.v_samp_factor * ci.v_samp_factor;
        m_rows[c] = (*info->mem->access_virt_barray)(reinterpret_cast<j_common_ptr>(info), m_arrays[c], 0, height, TRUE);
    }
    m_imcuRow = 0;
}

void TrellisCoder::writeBand(j_compress_ptr info, JSAMPIMAGE bands)
{
    for (int c = 0; c < m_components; ++c) {
        const int v = info->comp_info[c].v_samp_factor;
        for (int r = 0; r < v; ++r) {
            const JDIMENSION blockRow = JDIMENSION(m_imcuRow * v + r);
            if (blockRow >= m_heightInBlocks[c])
                break;
            const JSAMPROW *rows = bands[c] + r * DCTSIZE;
            JBLOCKROW out = m_rows[c][blockRow];
            auto &counts = m_counts[size_t(info->comp_info[c].ac_tbl_no)];
            // The symbol statistics of one block row in four are the image's as closely as the
            // costs need, for a quarter of the counting. Chosen by position, so every path
            // counts the same blocks.
            const bool counted = m_rateModel && blockRow % 4 == 0;
            for (JDIMENSION b = 0; b < m_widthInBlocks[c]; ++b) {
                forwardDct(rows, b * DCTSIZE, out[b]);
                if (counted)
                    countRounded(out[b], m_inverseSteps[c], counts);
            }
        }
    }
    ++m_imcuRow;
}

void TrellisCoder::quantise(j_compress_ptr info, float lumaLambda, float chromaLambda)
{
    BlockSteps steps[MAX_COMPONENTS];
    float lambdas[MAX_COMPONENTS];
    std::vector<RunCosts> costs;
    costs.reserve(size_t(m_components));
    for (int c = 0; c < m_components; ++c) {
        steps[c] = blockSteps(*info->quant_tbl_ptrs[info->comp_info[c].quant_tbl_no]);
        lambdas[c] = m_rateModel ? (c == 0 ? lumaLambda : chromaLambda) : 0.0f;
        costs.emplace_back(m_counts[size_t(info->comp_info[c].ac_tbl_no)], std::max(lambdas[c], 0.0f));
    }
    // Parts are stripes of block rows of every component, so each has a share of each; small
    // enough that the threads share them out evenly.
    const int parts = 16;
    runParts(parts, [&](int part) {
        for (int c = 0; c < m_components; ++c) {
            const JDIMENSION h = m_heightInBlocks[c];
            const JDIMENSION first = h * JDIMENSION(part) / JDIMENSION(parts);
            const JDIMENSION end = h * JDIMENSION(part + 1) / JDIMENSION(parts);
            for (JDIMENSION y = first; y < end; ++y)
                for (JDIMENSION b = 0; b < m_widthInBlocks[c]; ++b) {
                    if (lambdas[c] > 0)
                        trellisBlock(m_rows[c][y][b], steps[c], costs[size_t(c)], lambdas[c]);
                    else
                        roundBlock(m_rows[c][y][b], steps[c]);
                }
        }
    });
}

} // namespace imaging
