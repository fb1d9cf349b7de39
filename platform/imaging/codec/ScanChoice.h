#pragma once
// Whether a photo's coefficients take fewer bytes coded sequentially or with progressive scans
// that split the spectrum, told from their symbol statistics before either is coded. Every scan
// gets the Huffman tables libjpeg's optimisation would build (the length-limited construction of
// the JPEG standard's Annex K), so the estimate is exact to the bit but for the zero byte stuffed
// after each 0xFF of coded data, which is estimated; when the two come too close for that, both
// are coded and the smaller kept. So the choice is the one coding both would make wherever the
// stuffing's estimate misses by less than that margin (on every benchmark photo it did).

#include <array>
#include <cstdint>
#include <vector>

#include <cstddef>   // jpeglib.h needs size_t and FILE declared before it
#include <cstdio>

#include <jpeglib.h>

namespace imaging {

class PackedCoefficients;

// A run of blocks empty in a band ends at 32767 of them, as libjpeg ends it.
inline constexpr uint32_t kLongestEobRun = 0x7FFF;

// A Huffman table as a JPEG file lists it: how many codes of each length, then the symbols.
struct HuffmanTable {
    uint8_t bits[17] = {};   // bits[n]: codes n bits long
    uint8_t values[256] = {};
    int symbols = 0;
};

// The tables a script's scans code with, in the script's order; each goes into its slot (the
// component's table number) just before its scan.
struct ScriptTables {
    struct Table {
        bool ac = false;
        int slot = 0;
        HuffmanTable table;
    };
    std::vector<std::vector<Table>> scans;
};

class ScanChoice {
public:
    enum class Choice { Sequential, Progressive, CodeBoth };

    // DC of each component alone (each scan gets its own tables), then luma's spectrum in three
    // bands and chroma's in two: on smooth photos most blocks are empty above their first few
    // coefficients, and EOB runs code many of them in a few bits.
    static const jpeg_scan_info *splitScans(bool grey, int *count);

    // After the compressor's sizes, sampling and tables are set.
    void prepare(const jpeg_compress_struct &info);
    // Counts the symbols of one iMCU row, once every component's rows of it are packed; rows in order.
    void addRow(const PackedCoefficients &store, JDIMENSION imcuRow);
    // Once every row is in: the scans' pending EOB runs.
    void finish();

    // Bytes of each script's tables, scan headers and coded data, without the stuffed zeros (the
    // rest of the file is the same for both).
    [[nodiscard]] uint64_t sequentialBytes() const;
    [[nodiscard]] uint64_t progressiveBytes() const;
    [[nodiscard]] Choice choice() const;
    // The tables libjpeg's Huffman optimisation would build for the sequential script or the
    // split one, so that it need not gather the statistics again.
    [[nodiscard]] ScriptTables tables(bool split) const;

private:
    using Counts = std::array<uint32_t, 256>;
    struct Scan {
        int component = 0;
        int index = 0;             // in the script
        int first = 0, last = 0;   // spectral band
        Counts counts {};
        uint64_t extraBits = 0;
        uint32_t eobRun = 0;
        int lastDc = 0;
    };
    void countSequential(const PackedCoefficients &store, JDIMENSION imcuRow);
    // Counts one block (its DC and its packed AC) and answers where the next block's AC begins.
    const uint8_t *countBlock(int component, int dc, const uint8_t *packed);
    void countDummy(int component);
    static void endEobRun(Scan &scan);

    Counts m_dc[NUM_HUFF_TBLS] {};
    Counts m_ac[NUM_HUFF_TBLS] {};
    uint64_t m_extraBits = 0;
    int m_lastDc[MAX_COMPONENTS] {};
    int m_dcTable[MAX_COMPONENTS] {};
    int m_acTable[MAX_COMPONENTS] {};
    int m_h[MAX_COMPONENTS] {};
    int m_v[MAX_COMPONENTS] {};
    JDIMENSION m_mcusPerRow = 0;
    int m_components = 0;
    static constexpr int kMostBands = 3;
    std::array<Scan, 10> m_scans {};   // grouped by component, DC first
    int m_firstScan[MAX_COMPONENTS] {};
    int m_bands[MAX_COMPONENTS] {};    // AC scans of each component
    int8_t m_bandOf[MAX_COMPONENTS][DCTSIZE2] {};
    int m_scanCount = 0;
};

// The optimal length-limited Huffman code for `counts`, as libjpeg builds it, and the bits it codes
// them in.
HuffmanTable optimalHuffmanTable(const std::array<uint32_t, 256> &counts);
uint64_t codedBits(const HuffmanTable &table, const std::array<uint32_t, 256> &counts);

} // namespace imaging
