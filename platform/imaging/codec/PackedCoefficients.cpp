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
constexpr size_t kMostBytesABlock = sizeof(uint64_t) + 2 * DCTSIZE2;

// Bits first … last of a mask.
uint64_t bandMask(int first, int last)
{
    const uint64_t upTo = last >= 63 ? ~uint64_t(0) : (uint64_t(1) << (last + 1)) - 1;
    return upTo & ~((uint64_t(1) << first) - 1);
}

uint8_t *packBlock(const JCOEF *block, uint8_t *out)
{
    alignas(16) int16_t zigzag[DCTSIZE2];
    for (int k = 0; k < DCTSIZE2; ++k)
        zigzag[k] = block[kZigZag[k]];
    uint64_t mask = 0;
    const __m128i zero = _mm_setzero_si128();
    for (int i = 0; i < 4; ++i) {
        const __m128i a = _mm_load_si128(reinterpret_cast<const __m128i *>(zigzag + 16 * i));
        const __m128i b = _mm_load_si128(reinterpret_cast<const __m128i *>(zigzag + 16 * i + 8));
        const auto zeros = unsigned(_mm_movemask_epi8(_mm_packs_epi16(_mm_cmpeq_epi16(a, zero), _mm_cmpeq_epi16(b, zero))));
        mask |= uint64_t(~zeros & 0xFFFFu) << (16 * i);
    }
    std::memcpy(out, &mask, sizeof mask);
    out += sizeof mask;
    for (uint64_t bits = mask; bits; bits &= bits - 1) {
        std::memcpy(out, &zigzag[std::countr_zero(bits)], 2);
        out += 2;
    }
    return out;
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
        m_rows[c].clear();
        m_rows[c].reserve(m_height[c]);
    }
    m_chunks.clear();
    m_free = nullptr;
    m_left = 0;
    m_bytes = 0;
}

bool PackedCoefficients::appendRow(int c, const JBLOCK *blocks)
{
    const size_t worst = size_t(m_width[c]) * kMostBytesABlock;
    if (m_left < worst) {
        PooledBuffer chunk = BufferPool::shared().take(std::max(kChunkBytes, worst));
        if (chunk.isNull())
            return false;
        m_free = chunk.data();
        m_left = chunk.capacity();
        m_chunks.push_back(std::move(chunk));
    }
    uint8_t *p = m_free;
    for (JDIMENSION b = 0; b < m_width[c]; ++b)
        p = packBlock(blocks[b], p);
    m_rows[c].push_back(m_free);
    const size_t used = size_t(p - m_free);
    m_free = p;
    m_left -= used;
    m_bytes += used;
    return true;
}

PackedCoefficients::Lending::Lending(const PackedCoefficients &store, j_compress_ptr info)
    : m_store(store), m_info(info), m_next(info->mem->access_virt_barray)
{
    for (int c = 0; c < store.components(); ++c) {
        View &v = m_views[c];
        v.owner = this;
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
        return lending->unpack(v, first, count, bandMask(compressor->Ss, compressor->Se));
    }
    return lending->m_next(info, array, first, count, writable);
}

JBLOCKARRAY PackedCoefficients::Lending::unpack(View &v, JDIMENSION first, JDIMENSION count, uint64_t band)
{
    const int c = v.component;
    const JDIMENSION width = m_store.widthInBlocks(c);
    const JDIMENSION packed = m_store.rowsPacked(c);
    if (first == v.first && count == v.count && band == v.band)
        return v.rows.data();
    // Zero what the last call wrote, rather than every block.
    for (JDIMENSION y = v.first; y < std::min(v.first + v.count, packed); ++y) {
        const uint8_t *p = m_store.row(c, y);
        JBLOCKROW out = v.rows[y - v.first];
        for (JDIMENSION b = 0; b < width; ++b) {
            const PackedBlock block = PackedBlock::at(p);
            for (uint64_t bits = block.mask & v.band; bits; bits &= bits - 1)
                out[b][kZigZag[std::countr_zero(bits)]] = 0;
            p = block.end();
        }
    }
    const uint64_t below = (band & (~band + 1)) - 1;   // the bits under the band's first
    for (JDIMENSION y = first; y < std::min(first + count, packed); ++y) {
        const uint8_t *p = m_store.row(c, y);
        JBLOCKROW out = v.rows[y - first];
        for (JDIMENSION b = 0; b < width; ++b) {
            const PackedBlock block = PackedBlock::at(p);
            int i = std::popcount(block.mask & below);
            for (uint64_t bits = block.mask & band; bits; bits &= bits - 1)
                out[b][kZigZag[std::countr_zero(bits)]] = JCOEF(block.value(i++));
            p = block.end();
        }
    }
    v.first = first;
    v.count = count;
    v.band = band;
    return v.rows.data();
}

} // namespace imaging
