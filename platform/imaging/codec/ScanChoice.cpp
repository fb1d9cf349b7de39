#include "platform/imaging/codec/ScanChoice.h"

#include "platform/imaging/codec/PackedCoefficients.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace imaging {

namespace {

const jpeg_scan_info colourScans[] = {
    {1, {0}, 0, 0, 0, 0}, {1, {1}, 0, 0, 0, 0}, {1, {2}, 0, 0, 0, 0},
    {1, {0}, 1, 2, 0, 0}, {1, {0}, 3, 9, 0, 0}, {1, {0}, 10, 63, 0, 0},
    {1, {1}, 1, 2, 0, 0}, {1, {1}, 3, 63, 0, 0}, {1, {2}, 1, 2, 0, 0}, {1, {2}, 3, 63, 0, 0},
};
const jpeg_scan_info greyScans[] = {
    {1, {0}, 0, 0, 0, 0}, {1, {0}, 1, 2, 0, 0}, {1, {0}, 3, 9, 0, 0}, {1, {0}, 10, 63, 0, 0},
};

int magnitudeBits(int v)
{
    return v == 0 ? 0 : 32 - __builtin_clz(unsigned(std::abs(v)));
}

// Marker, length, table class and number, 16 counts, then one byte a symbol.
constexpr int kTableHeaderBytes = 2 + 2 + 1 + 16;
// Marker, length, component count, two bytes a component, spectral band and approximation.
int scanHeaderBytes(int components)
{
    return 2 + 2 + 1 + 2 * components + 3;
}

// libjpeg ends a run of blocks empty in a band at 32767 of them.
constexpr uint32_t kLongestEobRun = 0x7FFF;

// The zero byte after each 0xFF of coded data, for data whose bytes are close to uniform; and
// how far the two scripts' true stuffing may differ from that, as a share of the smaller file.
// On the benchmark photos the stuffing was 0.03-0.46 % of the bytes and the estimated difference
// between the scripts missed the true one by at most 0.24 % (bench/README.md).
constexpr double kStuffedShare = 1.0 / 256.0;
constexpr double kStuffingUncertainty = 0.003;

} // namespace

HuffmanCost optimalHuffmanCost(const std::array<uint32_t, 256> &counts)
{
    // Code lengths by Annex K.2 (Huffman's construction with a reserved symbol 256 of frequency
    // one, so no code is all ones) and K.3 (lengths above 16 moved up the tree), ties taking the
    // highest symbol first as libjpeg does, so that the lengths are the ones libjpeg writes.
    constexpr int kLongest = 32;
    uint64_t freq[257];
    int codeSize[257] = {};
    int others[257];
    for (int i = 0; i < 256; ++i)
        freq[i] = counts[size_t(i)];
    freq[256] = 1;
    std::fill(std::begin(others), std::end(others), -1);
    for (;;) {
        int c1 = -1, c2 = -1;
        uint64_t v = UINT64_MAX;
        for (int i = 0; i <= 256; ++i)
            if (freq[i] && freq[i] <= v) {
                v = freq[i];
                c1 = i;
            }
        v = UINT64_MAX;
        for (int i = 0; i <= 256; ++i)
            if (freq[i] && freq[i] <= v && i != c1) {
                v = freq[i];
                c2 = i;
            }
        if (c2 < 0)
            break;
        freq[c1] += freq[c2];
        freq[c2] = 0;
        ++codeSize[c1];
        while (others[c1] >= 0) {
            c1 = others[c1];
            ++codeSize[c1];
        }
        others[c1] = c2;
        ++codeSize[c2];
        while (others[c2] >= 0) {
            c2 = others[c2];
            ++codeSize[c2];
        }
    }
    int bits[kLongest + 1] = {};
    for (int i = 0; i <= 256; ++i)
        if (codeSize[i])
            ++bits[std::min(codeSize[i], kLongest)];
    for (int i = kLongest; i > 16; --i) {
        while (bits[i] > 0) {
            int j = i - 2;
            while (j > 0 && bits[j] == 0)
                --j;
            bits[i] -= 2;
            ++bits[i - 1];
            bits[j + 1] += 2;
            --bits[j];
        }
    }
    int longest = 16;
    while (longest > 0 && bits[longest] == 0)
        --longest;
    if (longest > 0)
        --bits[longest];   // the reserved symbol's code
    // Symbols in order of their first lengths, then of value, take the limited lengths in turn.
    HuffmanCost cost;
    int length = 1;
    int leftAtLength = bits[1];
    for (int size = 1; size <= kLongest; ++size)
        for (int s = 0; s < 256; ++s) {
            if (codeSize[s] != size)
                continue;
            while (leftAtLength == 0 && length < 16)
                leftAtLength = bits[++length];
            cost.bits += uint64_t(counts[size_t(s)]) * uint64_t(length);
            --leftAtLength;
            ++cost.symbols;
        }
    return cost;
}

const jpeg_scan_info *ScanChoice::splitScans(bool grey, int *count)
{
    *count = grey ? int(std::size(greyScans)) : int(std::size(colourScans));
    return grey ? greyScans : colourScans;
}

void ScanChoice::prepare(const jpeg_compress_struct &info)
{
    m_components = info.num_components;
    int maxH = 1;
    for (int c = 0; c < m_components; ++c) {
        const jpeg_component_info &ci = info.comp_info[c];
        m_dcTable[c] = ci.dc_tbl_no;
        m_acTable[c] = ci.ac_tbl_no;
        m_h[c] = ci.h_samp_factor;
        m_v[c] = ci.v_samp_factor;
        maxH = std::max(maxH, ci.h_samp_factor);
        m_lastDc[c] = 0;
    }
    m_mcusPerRow = JDIMENSION((long(info.image_width) + maxH * DCTSIZE - 1) / (maxH * DCTSIZE));
    for (Counts &c : m_dc)
        c.fill(0);
    for (Counts &c : m_ac)
        c.fill(0);
    m_extraBits = 0;
    const jpeg_scan_info *scans = splitScans(m_components == 1, &m_scanCount);
    for (int s = 0; s < m_scanCount; ++s) {
        m_scans[size_t(s)] = Scan {};
        m_scans[size_t(s)].component = scans[s].component_index[0];
        m_scans[size_t(s)].first = scans[s].Ss;
        m_scans[size_t(s)].last = scans[s].Se;
    }
}

void ScanChoice::endEobRun(Scan &scan)
{
    if (scan.eobRun == 0)
        return;
    const int size = magnitudeBits(int(scan.eobRun)) - 1;
    ++scan.counts[size_t(size << 4)];
    scan.extraBits += uint64_t(size);
    scan.eobRun = 0;
}

void ScanChoice::countBlock(int component, const uint8_t *packed)
{
    const PackedBlock block = PackedBlock::at(packed);
    // Sequential AC: runs of zeros before each value, ZRL for every sixteen, EOB after the last
    // unless it is the last coefficient. (DC goes in interleaved order: countSequential.)
    Counts &ac = m_ac[m_acTable[component]];
    int previous = 0;
    int i = int(block.mask & 1);
    for (uint64_t bits = block.mask & ~uint64_t(1); bits; bits &= bits - 1) {
        const int k = std::countr_zero(bits);
        int run = k - previous - 1;
        for (; run > 15; run -= 16)
            ++ac[0xF0];
        const int size = magnitudeBits(block.value(i++));
        ++ac[size_t((run << 4) | size)];
        m_extraBits += uint64_t(size);
        previous = k;
    }
    if (previous < 63)
        ++ac[0x00];
    // The progressive scans of this component, each over its band, with the runs of blocks empty
    // in the band coded as one EOB run.
    for (int s = 0; s < m_scanCount; ++s) {
        Scan &scan = m_scans[size_t(s)];
        if (scan.component != component)
            continue;
        if (scan.first == 0) {
            const int dc = block.dc();
            const int size = magnitudeBits(dc - scan.lastDc);
            ++scan.counts[size_t(size)];
            scan.extraBits += uint64_t(size);
            scan.lastDc = dc;
            continue;
        }
        const uint64_t below = (uint64_t(1) << scan.first) - 1;
        const uint64_t band = (scan.last >= 63 ? ~uint64_t(0) : (uint64_t(1) << (scan.last + 1)) - 1) & ~below;
        uint64_t bits = block.mask & band;
        if (bits == 0) {
            if (++scan.eobRun == kLongestEobRun)
                endEobRun(scan);
            continue;
        }
        endEobRun(scan);
        int j = std::popcount(block.mask & below);
        int last = scan.first - 1;
        for (; bits; bits &= bits - 1) {
            const int k = std::countr_zero(bits);
            int run = k - last - 1;
            for (; run > 15; run -= 16)
                ++scan.counts[0xF0];
            const int size = magnitudeBits(block.value(j++));
            ++scan.counts[size_t((run << 4) | size)];
            scan.extraBits += uint64_t(size);
            last = k;
        }
        if (last < scan.last && ++scan.eobRun == kLongestEobRun)
            endEobRun(scan);
    }
}

void ScanChoice::countDummy(int component)
{
    // A block libjpeg adds to fill an MCU at the right or bottom edge: its DC repeats the block
    // before it and its AC are all zero.
    ++m_dc[m_dcTable[component]][0];
    ++m_ac[m_acTable[component]][0x00];
}

void ScanChoice::countSequential(const PackedCoefficients &store, JDIMENSION imcuRow)
{
    // The DC differences in the order of the one interleaved scan: MCU by MCU, each component's
    // blocks of the MCU row by row. One component alone is coded block by block.
    const uint8_t *cursor[MAX_COMPONENTS][MAX_SAMP_FACTOR] = {};
    for (int c = 0; c < m_components; ++c)
        for (int y = 0; y < m_v[c]; ++y) {
            const JDIMENSION row = imcuRow * JDIMENSION(m_v[c]) + JDIMENSION(y);
            cursor[c][y] = row < store.heightInBlocks(c) ? store.row(c, row) : nullptr;
        }
    const bool interleaved = m_components > 1;
    const JDIMENSION mcus = interleaved ? m_mcusPerRow : store.widthInBlocks(0);
    for (JDIMENSION m = 0; m < mcus; ++m)
        for (int c = 0; c < m_components; ++c) {
            const int h = interleaved ? m_h[c] : 1;
            const int v = interleaved ? m_v[c] : 1;
            for (int y = 0; y < v; ++y)
                for (int x = 0; x < h; ++x) {
                    const JDIMENSION column = m * JDIMENSION(h) + JDIMENSION(x);
                    const uint8_t *&p = cursor[c][y];
                    if (!p || column >= store.widthInBlocks(c)) {
                        countDummy(c);
                        continue;
                    }
                    const PackedBlock block = PackedBlock::at(p);
                    const int dc = block.dc();
                    const int size = magnitudeBits(dc - m_lastDc[c]);
                    ++m_dc[m_dcTable[c]][size_t(size)];
                    m_extraBits += uint64_t(size);
                    m_lastDc[c] = dc;
                    p = block.end();
                }
        }
}

void ScanChoice::addRow(const PackedCoefficients &store, JDIMENSION imcuRow)
{
    countSequential(store, imcuRow);
    for (int c = 0; c < m_components; ++c)
        for (int y = 0; y < m_v[c]; ++y) {
            const JDIMENSION row = imcuRow * JDIMENSION(m_v[c]) + JDIMENSION(y);
            if (row >= store.heightInBlocks(c))
                break;
            const uint8_t *p = store.row(c, row);
            for (JDIMENSION b = 0; b < store.widthInBlocks(c); ++b) {
                countBlock(c, p);
                p = PackedBlock::at(p).end();
            }
        }
}

void ScanChoice::finish()
{
    for (int s = 0; s < m_scanCount; ++s)
        endEobRun(m_scans[size_t(s)]);
}

namespace {

// Each scan's data ends on a byte boundary.
uint64_t codedBytes(uint64_t bits)
{
    return (bits + 7) / 8;
}

} // namespace

uint64_t ScanChoice::sequentialBytes() const
{
    uint64_t bits = m_extraBits;
    uint64_t tables = 0;
    bool dcUsed[NUM_HUFF_TBLS] = {}, acUsed[NUM_HUFF_TBLS] = {};
    for (int c = 0; c < m_components; ++c)
        dcUsed[m_dcTable[c]] = acUsed[m_acTable[c]] = true;
    for (int t = 0; t < NUM_HUFF_TBLS; ++t) {
        for (const auto &[used, counts] : {std::pair(dcUsed[t], &m_dc[t]), std::pair(acUsed[t], &m_ac[t])}) {
            if (!used)
                continue;
            const HuffmanCost cost = optimalHuffmanCost(*counts);
            bits += cost.bits;
            tables += uint64_t(kTableHeaderBytes + cost.symbols);
        }
    }
    return tables + scanHeaderBytes(m_components) + codedBytes(bits);
}

uint64_t ScanChoice::progressiveBytes() const
{
    uint64_t bytes = 0;
    for (int s = 0; s < m_scanCount; ++s) {
        const Scan &scan = m_scans[size_t(s)];
        const HuffmanCost cost = optimalHuffmanCost(scan.counts);
        bytes += uint64_t(kTableHeaderBytes + cost.symbols + scanHeaderBytes(1)) + codedBytes(cost.bits + scan.extraBits);
    }
    return bytes;
}

ScanChoice::Choice ScanChoice::choice() const
{
    const double sequential = double(sequentialBytes()) * (1.0 + kStuffedShare);
    const double progressive = double(progressiveBytes()) * (1.0 + kStuffedShare);
    if (std::abs(sequential - progressive) <= kStuffingUncertainty * std::min(sequential, progressive))
        return Choice::CodeBoth;
    return progressive < sequential ? Choice::Progressive : Choice::Sequential;
}

} // namespace imaging
