#include "platform/imaging/codec/TrellisCoding.h"

#include "platform/imaging/WorkThreads.h"
#include "platform/imaging/codec/CodecThreads.h"
#include "platform/imaging/codec/ZigZag.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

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
// rounded magnitude or one less, and its cost is the best over every earlier node of the zeros
// between (their distortion and the run's bits, ZRLs included). No path skips a node that is
// never zeroed, so the search for a predecessor stops there.
void trellisBlock(JCOEF *block, const BlockSteps &steps, const RunCosts &costs, float lambda)
{
    float magnitude[64];
    float zeroDistortion[64];   // prefix sums of x^2 from position 1
    int rounded[64];
    zeroDistortion[0] = 0;
    for (int k = 1; k < 64; ++k) {
        const float x = std::fabs(float(block[zigzag[k]])) * steps.inverse[k];
        magnitude[k] = x;
        rounded[k] = int(x + 0.5f);
        zeroDistortion[k] = zeroDistortion[k - 1] + x * x;
    }
    const JCOEF dc = JCOEF(roundToStep(block[0], steps.divisor[0]));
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
    for (int k = 1; k < 64; ++k) {
        const int a = rounded[k];
        if (a == 0)
            continue;
        best[k] = 3.4e38f;
        for (int v = a; v >= std::max(1, a - 1); --v) {
            const int size = bitSize(v);
            const float d = (magnitude[k] - float(v)) * (magnitude[k] - float(v)) + zeroDistortion[k - 1];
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
        if (2.0f * magnitude[k] - 1.0f > mostSaved)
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
    int values[64] = {};
    for (int k = last; k > 0; k = from[k])
        values[k] = chosen[k];
    for (int k = 1; k < 64; ++k) {
        const int n = zigzag[k];
        const int sign = block[n] >> 15;   // 0 or -1, without a branch the signs would mispredict
        block[n] = JCOEF((values[k] ^ sign) - sign);
    }
    block[0] = dc;
}

// Runs `work(part)` for parts 0 … count-1, the first on this thread, the rest on codec threads.
template<typename Work>
void runParts(int count, const Work &work)
{
    std::vector<QFuture<void>> others;
    others.reserve(size_t(count));
    for (int p = 1; p < count; ++p)
        others.push_back(QtConcurrent::run(codecThreads(), [&work, p] {
            lowerThisWorkThread();
            work(p);
        }));
    work(0);
    for (QFuture<void> &f : others)
        f.waitForFinished();
}

} // namespace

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

void TrellisCoder::prepare(j_compress_ptr info, bool rateModel)
{
    m_rateModel = rateModel;
    m_components = info->num_components;
    m_packed.prepare(*info);
    m_scans.prepare(*info);
    JDIMENSION widest = 0;
    for (int c = 0; c < m_components; ++c) {
        m_widthInBlocks[c] = m_packed.widthInBlocks(c);
        m_heightInBlocks[c] = m_packed.heightInBlocks(c);
        widest = std::max(widest, m_widthInBlocks[c]);
        const BlockSteps steps = blockSteps(*info->quant_tbl_ptrs[info->comp_info[c].quant_tbl_no]);
        std::copy(std::begin(steps.inverse), std::end(steps.inverse), m_inverseSteps[c]);
    }
    m_imcuRow = 0;
    m_counts = {};
    if (!rateModel) {
        m_row = std::make_unique<JBLOCK[]>(widest);
        const int v = std::max(1, info->comp_info[0].v_samp_factor);
        const JDIMENSION rows = (m_heightInBlocks[0] + JDIMENSION(v) - 1) / JDIMENSION(v);
        m_rowsReady = 0;
        m_stop = false;
        m_counting = QtConcurrent::run(codecThreads(), [this, rows] {
            lowerThisWorkThread();
            countRows(rows);
        });
        return;
    }
    for (int c = 0; c < m_components; ++c) {
        const jpeg_component_info &ci = info->comp_info[c];
        const JDIMENSION width = (m_widthInBlocks[c] + ci.h_samp_factor - 1) / ci.h_samp_factor * ci.h_samp_factor;
        const JDIMENSION height = (m_heightInBlocks[c] + ci.v_samp_factor - 1) / ci.v_samp_factor * ci.v_samp_factor;
        m_arrays[c] = (*info->mem->request_virt_barray)(reinterpret_cast<j_common_ptr>(info), JPOOL_IMAGE, TRUE, width,
                                                       height, height);
    }
    (*info->mem->realize_virt_arrays)(reinterpret_cast<j_common_ptr>(info));
    for (int c = 0; c < m_components; ++c) {
        const jpeg_component_info &ci = info->comp_info[c];
        const JDIMENSION height = (m_heightInBlocks[c] + ci.v_samp_factor - 1) / ci.v_samp_factor * ci.v_samp_factor;
        m_rows[c] = (*info->mem->access_virt_barray)(reinterpret_cast<j_common_ptr>(info), m_arrays[c], 0, height, TRUE);
    }
}

bool TrellisCoder::writeBand(j_compress_ptr info, JSAMPIMAGE bands)
{
    for (int c = 0; c < m_components; ++c) {
        const int v = info->comp_info[c].v_samp_factor;
        const BlockSteps steps = m_rateModel ? BlockSteps {} : blockSteps(*info->quant_tbl_ptrs[info->comp_info[c].quant_tbl_no]);
        for (int r = 0; r < v; ++r) {
            const JDIMENSION blockRow = JDIMENSION(m_imcuRow * v + r);
            if (blockRow >= m_heightInBlocks[c])
                break;
            const JSAMPROW *rows = bands[c] + r * DCTSIZE;
            if (!m_rateModel) {
                for (JDIMENSION b = 0; b < m_widthInBlocks[c]; ++b) {
                    forwardDct(rows, b * DCTSIZE, m_row[b]);
                    roundBlock(m_row[b], steps);
                }
                if (!m_packed.appendRow(c, m_row.get()))
                    return false;
                continue;
            }
            JBLOCKROW out = m_rows[c][blockRow];
            auto &counts = m_counts[size_t(info->comp_info[c].ac_tbl_no)];
            for (JDIMENSION b = 0; b < m_widthInBlocks[c]; ++b) {
                forwardDct(rows, b * DCTSIZE, out[b]);
                countRounded(out[b], m_inverseSteps[c], counts);
            }
        }
    }
    ++m_imcuRow;
    // Every component's rows of this iMCU row are in: the scan choice may count them.
    if (!m_rateModel) {
        {
            std::lock_guard lock(m_mutex);
            m_rowsReady = JDIMENSION(m_imcuRow);
        }
        m_rowsChanged.notify_one();
    }
    return true;
}
bool TrellisCoder::quantise(j_compress_ptr info, float lambda)
{
    if (!m_rateModel) {
        const bool complete = m_rowsReady * JDIMENSION(std::max(1, info->comp_info[0].v_samp_factor)) >= m_heightInBlocks[0];
        stopCounting();
        return complete;
    }
    BlockSteps steps[MAX_COMPONENTS];
    for (int c = 0; c < m_components; ++c)
        steps[c] = blockSteps(*info->quant_tbl_ptrs[info->comp_info[c].quant_tbl_no]);
    // Parts are stripes of block rows of every component, so each has a share of each.
    // Up to four, and only the cores the other photos in flight leave.
    const int parts = std::clamp(usableCores() / photosInFlight(), 1, 4);
    const auto rowsOf = [&](int c, int part) {
        const JDIMENSION h = m_heightInBlocks[c];
        return std::pair<JDIMENSION, JDIMENSION>(h * JDIMENSION(part) / JDIMENSION(parts),
                                                 h * JDIMENSION(part + 1) / JDIMENSION(parts));
    };
    std::vector<RunCosts> costs;
    costs.reserve(NUM_HUFF_TBLS);
    for (const auto &counts : m_counts)
        costs.emplace_back(counts, lambda);
    runParts(parts, [&](int part) {
        for (int c = 0; c < m_components; ++c) {
            const auto [first, end] = rowsOf(c, part);
            const RunCosts &cost = costs[size_t(info->comp_info[c].ac_tbl_no)];
            for (JDIMENSION y = first; y < end; ++y)
                for (JDIMENSION b = 0; b < m_widthInBlocks[c]; ++b)
                    trellisBlock(m_rows[c][y][b], steps[c], cost, lambda);
        }
    });
    for (int imcuRow = 0; imcuRow < m_imcuRow; ++imcuRow) {
        for (int c = 0; c < m_components; ++c)
            for (int r = 0; r < info->comp_info[c].v_samp_factor; ++r) {
                const JDIMENSION y = JDIMENSION(imcuRow * info->comp_info[c].v_samp_factor + r);
                if (y < m_heightInBlocks[c] && !m_packed.appendRow(c, m_rows[c][y]))
                    return false;
            }
        m_scans.addRow(m_packed, JDIMENSION(imcuRow));
    }
    m_scans.finish();
    return true;
}

} // namespace imaging
