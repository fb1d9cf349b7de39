#include "platform/imaging/codec/PackedCoefficients.h"

#include "platform/imaging/codec/ZigZag.h"

#include <algorithm>

#include <emmintrin.h>
#include <jerror.h>

namespace imaging {

namespace {

// Chunks of the store come from the pool (kept between photos, so a run's next photo does not
// fault in fresh pages); a huge page each, or one row at its worst for very wide photos.
constexpr size_t kChunkBytes = size_t(2) << 20;
constexpr size_t kMostBytesABlock = 2 + 1 + sizeof(uint64_t) + 2 * (DCTSIZE2 - 1);

// Bits first … last of a mask, without DC's.
uint64_t acBand(int first, int last)
{
    const uint64_t upTo = last >= 63 ? ~uint64_t(0) : (uint64_t(1) << (last + 1)) - 1;
    return upTo & ~((uint64_t(1) << std::max(first, 1)) - 1);
}

// `zigzag`: one block's coefficients in zig-zag order.
uint8_t *packAc(const JCOEF *zigzag, uint8_t *out)
{
    uint64_t mask = 0;
    const __m128i zero = _mm_setzero_si128();
    for (int i = 0; i < 4; ++i) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(zigzag + 16 * i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(zigzag + 16 * i + 8));
        const auto zeros = unsigned(_mm_movemask_epi8(_mm_packs_epi16(_mm_cmpeq_epi16(a, zero), _mm_cmpeq_epi16(b, zero))));
        mask |= uint64_t(~zeros & 0xFFFFu) << (16 * i);
    }
    mask &= ~uint64_t(1);
    uint8_t *values = out + 1 + sizeof mask;
    uint8_t *p = values;
    for (uint64_t bits = mask; bits; bits &= bits - 1) {
        std::memcpy(p, &zigzag[__builtin_ctzll(bits)], 2);
        p += 2;
    }
    out[0] = uint8_t((p - values) / 2);
    std::memcpy(out + 1, &mask, sizeof mask);
    return p;
}

// Writes the AC coefficients of `band` of a row's blocks.
void unpackAc(const PackedRow &row, uint64_t band, JBLOCKROW out)
{
    if (!band)
        return;
    const uint8_t *p = row.firstAc();
    for (JDIMENSION b = 0; b < row.width; ++b) {
        const PackedAc block = PackedAc::at(p);
        p = block.end();
        uint64_t bits = block.mask & band;
        if (!bits)
            continue;
        // The values of the bits under the band come first.
        int i = 0;
        for (uint64_t under = block.mask & ((bits & (~bits + 1)) - 1); under; under &= under - 1)
            ++i;
        for (; bits; bits &= bits - 1)
            out[b][kZigZag[__builtin_ctzll(bits)]] = JCOEF(block.value(i++));
    }
}

// Zeroes what unpackAc wrote for `band`: a narrow band by position, a wide one by its values.
void clearAc(const PackedRow &row, uint64_t band, JBLOCKROW out)
{
    if (!band)
        return;
    if (__builtin_popcountll(band) <= 8) {
        int positions[8];
        int n = 0;
        for (uint64_t bits = band; bits; bits &= bits - 1)
            positions[n++] = kZigZag[__builtin_ctzll(bits)];
        for (JDIMENSION b = 0; b < row.width; ++b)
            for (int i = 0; i < n; ++i)
                out[b][positions[i]] = 0;
        return;
    }
    const uint8_t *p = row.firstAc();
    for (JDIMENSION b = 0; b < row.width; ++b) {
        const PackedAc block = PackedAc::at(p);
        p = block.end();
        for (uint64_t bits = block.mask & band; bits; bits &= bits - 1)
            out[b][kZigZag[__builtin_ctzll(bits)]] = 0;
    }
}

} // namespace

void PackedCoefficients::prepare(const jpeg_compress_struct &info)
{
    m_components = info.num_components;
    int maxH = 1, maxV = 1;
    for (int c = 0; c < m_components; ++c) {
        maxH = std::max(maxH, info.comp_info[c].h_samp_factor);
        maxV = std::max(maxV, info.comp_info[c].v_samp_factor);
    }
    for (int c = 0; c < m_components; ++c) {
        const jpeg_component_info &ci = info.comp_info[c];
        // As libjpeg's own setup sizes each component.
        m_width[c] = JDIMENSION((long(info.image_width) * ci.h_samp_factor + maxH * DCTSIZE - 1) / (maxH * DCTSIZE));
        m_height[c] = JDIMENSION((long(info.image_height) * ci.v_samp_factor + maxV * DCTSIZE - 1) / (maxV * DCTSIZE));
        m_v[c] = ci.v_samp_factor;
        m_rows[c] = std::make_unique<const uint8_t *[]>(m_height[c]);
        m_packedRows[c] = 0;
    }
    m_chunks.clear();
    m_free = nullptr;
    m_left = 0;
    m_bytes = 0;
}

bool PackedCoefficients::appendRow(int c, const JBLOCK *blocks)
{
    if (m_packedRows[c] >= m_height[c])
        return false;
    const size_t worst = size_t(m_width[c]) * kMostBytesABlock;
    if (m_left < worst) {
        PooledBuffer chunk = BufferPool::shared().take(std::max(kChunkBytes, worst));
        if (chunk.isNull())
            return false;
        m_free = chunk.data();
        m_left = chunk.capacity();
        m_chunks.push_back(std::move(chunk));
    }
    uint8_t *p = m_free + 2 * size_t(m_width[c]);
    for (JDIMENSION b = 0; b < m_width[c]; ++b) {
        std::memcpy(m_free + 2 * size_t(b), &blocks[b][0], 2);
        p = packAc(blocks[b], p);
    }
    m_rows[c][m_packedRows[c]++] = m_free;
    const size_t used = size_t(p - m_free);
    m_free = p;
    m_left -= used;
    m_bytes += used;
    return true;
}

PackedCoefficients::Lending::Lending(const PackedCoefficients &store, j_compress_ptr info,
                                     const jpeg_scan_info *scans, int scanCount, const ScriptTables *tables)
    : m_store(store), m_info(info), m_scans(scans), m_scanCount(scanCount), m_tables(tables),
      m_next(info->mem->access_virt_barray)
{
    for (int c = 0; c < store.components(); ++c) {
        View &v = m_views[c];
        v.component = c;
        // libjpeg asks for one iMCU row of a component at a time: its vertical sampling factor.
        const auto rows = size_t(std::max(1, store.rowsPerImcuRow(c)));
        v.blocks = std::make_unique<JBLOCK[]>(rows * store.widthInBlocks(c));
        v.rows.resize(rows);
        for (size_t r = 0; r < rows; ++r)
            v.rows[r] = v.blocks.get() + r * store.widthInBlocks(c);
        m_arrays[c] = reinterpret_cast<jvirt_barray_ptr>(&v);
    }
    info->client_data = this;
    info->mem->access_virt_barray = access;
}

JBLOCKARRAY PackedCoefficients::Lending::access(j_common_ptr info, jvirt_barray_ptr array, JDIMENSION first,
                                                JDIMENSION count, boolean writable)
{
    auto *lending = static_cast<Lending *>(info->client_data);
    for (View &v : lending->m_views) {
        if (array != reinterpret_cast<jvirt_barray_ptr>(&v))
            continue;
        if (writable || count > v.rows.size())
            ERREXIT(info, JERR_BAD_VIRTUAL_ACCESS);   // not how a compressor reads its coefficients
        // A scan reads only its band of each block (the whole block when sequential).
        const j_compress_ptr compressor = lending->m_info;
        JBLOCKARRAY rows = lending->unpack(v, first, count, acBand(compressor->Ss, compressor->Se));
        if (first + count >= lending->m_store.heightInBlocks(v.component))
            lending->scanEnds(v.component);
        return rows;
    }
    return lending->m_next(info, array, first, count, writable);
}

void PackedCoefficients::Lending::installTables(int scan)
{
    if (!m_tables || scan >= int(m_tables->scans.size()))
        return;
    for (const ScriptTables::Table &t : m_tables->scans[size_t(scan)]) {
        JHUFF_TBL *&slot = t.ac ? m_info->ac_huff_tbl_ptrs[t.slot] : m_info->dc_huff_tbl_ptrs[t.slot];
        if (!slot)
            slot = jpeg_alloc_huff_table(reinterpret_cast<j_common_ptr>(m_info));
        std::memcpy(slot->bits, t.table.bits, sizeof slot->bits);
        std::memcpy(slot->huffval, t.table.values, sizeof slot->huffval);
        slot->sent_table = FALSE;   // written before the scan that uses it
    }
}

void PackedCoefficients::Lending::scanEnds(int component)
{
    // The scan coding the last row of this component hands its slots on to the next scan: libjpeg
    // has made its codes from the tables already and takes the next scan's when that starts.
    if (!m_tables || m_scanCount == 0)
        return;
    for (int s = 0; s < m_scanCount; ++s) {
        const jpeg_scan_info &scan = m_scans[s];
        if (scan.comps_in_scan == 1 && scan.component_index[0] == component && scan.Ss == m_info->Ss
            && scan.Se == m_info->Se) {
            installTables(s + 1);
            return;
        }
    }
}

JBLOCKARRAY PackedCoefficients::Lending::unpack(View &v, JDIMENSION first, JDIMENSION count, uint64_t band)
{
    const int c = v.component;
    const JDIMENSION packed = m_store.rowsPacked(c);
    if (first == v.first && count == v.count && band == v.band)
        return v.rows.data();
    // Zero what the last call wrote, rather than every block. (Every DC is written each time.)
    for (JDIMENSION y = v.first; y < std::min(v.first + v.count, packed); ++y)
        clearAc(m_store.row(c, y), v.band, v.rows[y - v.first]);
    for (JDIMENSION y = first; y < std::min(first + count, packed); ++y) {
        const PackedRow row = m_store.row(c, y);
        JBLOCKROW out = v.rows[y - first];
        for (JDIMENSION b = 0; b < row.width; ++b)
            out[b][0] = JCOEF(row.dc(b));
        unpackAc(row, band, out);
    }
    v.first = first;
    v.count = count;
    v.band = band;
    return v.rows.data();
}

} // namespace imaging
