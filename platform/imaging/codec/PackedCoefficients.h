#pragma once
// A photo's quantised coefficients, packed. At the qualities people use most coefficients are
// zero, so each block keeps a mask of the coefficients that are not (zig-zag order) and only
// their values: a 12-megapixel photo at 0.8 takes 4-6 MB instead of the 36 MB of libjpeg's
// whole-image store. libjpeg codes them through its memory manager's access_virt_barray, which
// unpacks the rows it asks for as it asks.

#include "platform/imaging/codec/ScanChoice.h"
#include "platform/imaging/pixels/BufferPool.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <cstddef>   // jpeglib.h needs size_t and FILE declared before it
#include <cstdio>

#include <jpeglib.h>

namespace imaging {

// A packed row of blocks: every block's DC (int16 each), then each block's AC coefficients as
// a count, a mask of the ones that are not zero (bit k: zig-zag coefficient k, 1 … 63) and their
// values (int16 each, in zig-zag order). The count saves a popcount per block on every walk.
struct PackedRow {
    const uint8_t *data = nullptr;
    JDIMENSION width = 0;

    [[nodiscard]] int dc(JDIMENSION b) const
    {
        int16_t v;
        std::memcpy(&v, data + 2 * b, sizeof v);
        return v;
    }
    [[nodiscard]] const uint8_t *firstAc() const { return data + 2 * size_t(width); }
};

struct PackedAc {
    int count = 0;
    uint64_t mask = 0;
    const uint8_t *values = nullptr;

    static PackedAc at(const uint8_t *p)
    {
        PackedAc b;
        b.count = p[0];
        std::memcpy(&b.mask, p + 1, sizeof b.mask);
        b.values = p + 1 + sizeof b.mask;
        return b;
    }
    // The value of the i-th bit set.
    [[nodiscard]] int value(int i) const
    {
        int16_t v;
        std::memcpy(&v, values + 2 * i, sizeof v);
        return v;
    }
    [[nodiscard]] const uint8_t *end() const { return values + 2 * count; }
};

class PackedCoefficients {
public:
    // Sizes in blocks as libjpeg lays out the components of `info` (sizes and sampling set).
    void prepare(const jpeg_compress_struct &info);
    // Packs the next row of component c: widthInBlocks(c) quantised blocks, each in zig-zag
    // order (its DC first).
    // False when memory runs out. Rows packed already may be read on another thread meanwhile,
    // once handed over (under a mutex, say): a packed row never moves.
    bool appendRow(int c, const JBLOCK *blocks);

    [[nodiscard]] int components() const { return m_components; }
    [[nodiscard]] JDIMENSION widthInBlocks(int c) const { return m_width[c]; }
    [[nodiscard]] JDIMENSION heightInBlocks(int c) const { return m_height[c]; }
    [[nodiscard]] int rowsPerImcuRow(int c) const { return m_v[c]; }   // the vertical sampling factor
    [[nodiscard]] JDIMENSION rowsPacked(int c) const { return m_packedRows[c]; }
    [[nodiscard]] PackedRow row(int c, JDIMENSION y) const { return {m_rows[c][y], m_width[c]}; }
    [[nodiscard]] size_t bytes() const { return m_bytes; }

    // Serves the coefficients to one compressor (`info`), which then codes them with
    // jpeg_write_coefficients(info, arrays()). Lives until that compressor is done with them.
    // With `tables` (one list for each scan of `scans`), each scan codes with its tables, put in
    // their slots as the scan before ends, instead of libjpeg gathering them in a pass of its own.
    class Lending {
    public:
        Lending(const PackedCoefficients &store, j_compress_ptr info, const jpeg_scan_info *scans, int scanCount,
                const ScriptTables *tables);
        Lending(const Lending &) = delete;
        Lending &operator=(const Lending &) = delete;
        [[nodiscard]] jvirt_barray_ptr *arrays() { return m_arrays; }
        // Puts the tables of `scan` in their slots, to be written before it; for the first scan,
        // before jpeg_write_coefficients.
        void installTables(int scan);

    private:
        struct View {
            int component = 0;
            std::unique_ptr<JBLOCK[]> blocks;   // the rows asked for last, unpacked
            std::vector<JBLOCKROW> rows;
            JDIMENSION first = 0;
            JDIMENSION count = 0;
            uint64_t band = 0;             // the AC coefficients unpacked into them
        };
        static JBLOCKARRAY access(j_common_ptr info, jvirt_barray_ptr array, JDIMENSION first, JDIMENSION count,
                                  boolean writable);
        JBLOCKARRAY unpack(View &view, JDIMENSION first, JDIMENSION count, uint64_t band);
        void scanEnds(int component);

        const PackedCoefficients &m_store;
        j_compress_ptr m_info;
        const jpeg_scan_info *m_scans;
        int m_scanCount;
        const ScriptTables *m_tables;
        JBLOCKARRAY (*m_next)(j_common_ptr, jvirt_barray_ptr, JDIMENSION, JDIMENSION, boolean);
        View m_views[MAX_COMPONENTS];
        jvirt_barray_ptr m_arrays[MAX_COMPONENTS] {};
    };

private:
    std::vector<PooledBuffer> m_chunks;
    uint8_t *m_free = nullptr;
    size_t m_left = 0;
    size_t m_bytes = 0;
    std::unique_ptr<const uint8_t *[]> m_rows[MAX_COMPONENTS];
    JDIMENSION m_packedRows[MAX_COMPONENTS] {};
    JDIMENSION m_width[MAX_COMPONENTS] {};
    JDIMENSION m_height[MAX_COMPONENTS] {};
    int m_v[MAX_COMPONENTS] {};
    int m_components = 0;
};

} // namespace imaging
