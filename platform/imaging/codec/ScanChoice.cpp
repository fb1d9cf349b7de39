#include "platform/imaging/codec/ScanChoice.h"

#include "platform/imaging/codec/PackedCoefficients.h"

#include <algorithm>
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

// The zero byte after each 0xFF of coded data, for data whose bytes are close to uniform; and
// how far the two scripts' true stuffing may differ from that, as a share of the smaller file.
// On the benchmark photos the stuffing was 0.03-0.46 % of the bytes and the estimated difference
// between the scripts missed the true one by at most 0.24 % (bench/README.md).
constexpr double kStuffedShare = 1.0 / 256.0;
constexpr double kStuffingUncertainty = 0.003;

} // namespace

HuffmanTable optimalHuffmanTable(const std::array<uint32_t, 256> &counts)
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
    HuffmanTable table;
    for (int n = 1; n <= 16; ++n)
        table.bits[n] = uint8_t(bits[n]);
    for (int size = 1; size <= kLongest; ++size)
        for (int s = 0; s < 256; ++s)
            if (codeSize[s] == size)
                table.values[table.symbols++] = uint8_t(s);
    return table;
}

uint64_t codedBits(const HuffmanTable &table, const std::array<uint32_t, 256> &counts)
{
    uint64_t bits = 0;
    int i = 0;
    for (int length = 1; length <= 16; ++length)
        for (int n = 0; n < table.bits[length]; ++n, ++i)
            bits += uint64_t(counts[table.values[i]]) * uint64_t(length);
    return bits;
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
        Scan &scan = m_scans[size_t(s)];
        scan = Scan {};
        scan.component = scans[s].component_index[0];
        scan.index = s;
        scan.first = scans[s].Ss;
        scan.last = scans[s].Se;
    }
    // Grouped by component, its DC scan first and then its bands in order, so that a block
    // finds its own component's scans and each coefficient its band.
    std::array<Scan, 10> ordered {};
    int n = 0;
    for (int c = 0; c < m_components; ++c) {
        m_firstScan[c] = n;
        m_bands[c] = 0;
        for (int s = 0; s < m_scanCount; ++s)
            if (m_scans[size_t(s)].component == c) {
                const Scan &scan = m_scans[size_t(s)];
                if (scan.first > 0) {
                    for (int k = scan.first; k <= scan.last; ++k)
                        m_bandOf[c][k] = int8_t(m_bands[c]);
                    ++m_bands[c];
                }
                ordered[size_t(n++)] = scan;
            }
    }
    m_scans = ordered;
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

const uint8_t *ScanChoice::countBlock(int component, int dc, const uint8_t *packed)
{
    const PackedAc block = PackedAc::at(packed);
    Scan &dcScan = m_scans[size_t(m_firstScan[component])];
    const int dcSize = magnitudeBits(dc - dcScan.lastDc);
    ++dcScan.counts[size_t(dcSize)];
    dcScan.extraBits += uint64_t(dcSize);
    dcScan.lastDc = dc;
    // One walk over the values counts both scripts. Sequential: runs of zeros before each value,
    // ZRL for every sixteen, EOB after the last unless it is the last coefficient (its DC goes in
    // interleaved order: countSequential). Progressive: the same within each band, and a block
    // empty to the band's end adds to the band's EOB run, which is coded before the next value.
    Counts &ac = m_ac[m_acTable[component]];
    Scan *bands = &m_scans[size_t(m_firstScan[component] + 1)];
    const int8_t *bandOf = m_bandOf[component];
    int lastInBand[kMostBands];
    for (int b = 0; b < m_bands[component]; ++b)
        lastInBand[b] = bands[b].first - 1;
    int previous = 0;
    int i = 0;
    for (uint64_t bits = block.mask; bits; bits &= bits - 1) {
        const int k = __builtin_ctzll(bits);
        const int size = magnitudeBits(block.value(i++));
        int run = k - previous - 1;
        for (; run > 15; run -= 16)
            ++ac[0xF0];
        ++ac[size_t((run << 4) | size)];
        m_extraBits += uint64_t(size);
        previous = k;

        const int b = bandOf[k];
        Scan &scan = bands[b];
        if (lastInBand[b] < scan.first)
            endEobRun(scan);
        run = k - lastInBand[b] - 1;
        for (; run > 15; run -= 16)
            ++scan.counts[0xF0];
        ++scan.counts[size_t((run << 4) | size)];
        scan.extraBits += uint64_t(size);
        lastInBand[b] = k;
    }
    if (previous < 63)
        ++ac[0x00];
    for (int b = 0; b < m_bands[component]; ++b)
        if (lastInBand[b] < bands[b].last && ++bands[b].eobRun == kLongestEobRun)
            endEobRun(bands[b]);
    return block.end();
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
    const bool interleaved = m_components > 1;
    const JDIMENSION mcus = interleaved ? m_mcusPerRow : store.widthInBlocks(0);
    for (JDIMENSION m = 0; m < mcus; ++m)
        for (int c = 0; c < m_components; ++c) {
            const int h = interleaved ? m_h[c] : 1;
            const int v = interleaved ? m_v[c] : 1;
            for (int y = 0; y < v; ++y) {
                const JDIMENSION row = imcuRow * JDIMENSION(v) + JDIMENSION(y);
                for (int x = 0; x < h; ++x) {
                    const JDIMENSION column = m * JDIMENSION(h) + JDIMENSION(x);
                    if (row >= store.heightInBlocks(c) || column >= store.widthInBlocks(c)) {
                        countDummy(c);
                        continue;
                    }
                    const int dc = store.row(c, row).dc(column);
                    const int size = magnitudeBits(dc - m_lastDc[c]);
                    ++m_dc[m_dcTable[c]][size_t(size)];
                    m_extraBits += uint64_t(size);
                    m_lastDc[c] = dc;
                }
            }
        }
}

void ScanChoice::addRow(const PackedCoefficients &store, JDIMENSION imcuRow)
{
    countSequential(store, imcuRow);
    for (int c = 0; c < m_components; ++c)
        for (int y = 0; y < m_v[c]; ++y) {
            const JDIMENSION rowIndex = imcuRow * JDIMENSION(m_v[c]) + JDIMENSION(y);
            if (rowIndex >= store.heightInBlocks(c))
                break;
            const PackedRow row = store.row(c, rowIndex);
            const uint8_t *p = row.firstAc();
            for (JDIMENSION b = 0; b < row.width; ++b)
                p = countBlock(c, row.dc(b), p);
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
            const HuffmanTable table = optimalHuffmanTable(*counts);
            bits += codedBits(table, *counts);
            tables += uint64_t(kTableHeaderBytes + table.symbols);
        }
    }
    return tables + scanHeaderBytes(m_components) + codedBytes(bits);
}

uint64_t ScanChoice::progressiveBytes() const
{
    uint64_t bytes = 0;
    for (int s = 0; s < m_scanCount; ++s) {
        const Scan &scan = m_scans[size_t(s)];
        const HuffmanTable table = optimalHuffmanTable(scan.counts);
        bytes += uint64_t(kTableHeaderBytes + table.symbols + scanHeaderBytes(1))
                 + codedBytes(codedBits(table, scan.counts) + scan.extraBits);
    }
    return bytes;
}

ScriptTables ScanChoice::tables(bool split) const
{
    ScriptTables plan;
    if (!split) {
        plan.scans.resize(1);
        bool dcDone[NUM_HUFF_TBLS] = {}, acDone[NUM_HUFF_TBLS] = {};
        for (int c = 0; c < m_components; ++c) {
            if (!dcDone[m_dcTable[c]])
                plan.scans[0].push_back({false, m_dcTable[c], optimalHuffmanTable(m_dc[m_dcTable[c]])});
            if (!acDone[m_acTable[c]])
                plan.scans[0].push_back({true, m_acTable[c], optimalHuffmanTable(m_ac[m_acTable[c]])});
            dcDone[m_dcTable[c]] = acDone[m_acTable[c]] = true;
        }
        return plan;
    }
    plan.scans.resize(size_t(m_scanCount));
    for (int s = 0; s < m_scanCount; ++s) {
        const Scan &scan = m_scans[size_t(s)];
        const bool ac = scan.first > 0;
        const int slot = ac ? m_acTable[scan.component] : m_dcTable[scan.component];
        plan.scans[size_t(scan.index)].push_back({ac, slot, optimalHuffmanTable(scan.counts)});
    }
    return plan;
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
