#include "platform/imaging/codec/AcScans.h"

#include "platform/imaging/codec/PackedCoefficients.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace imaging {

namespace {

// The most one block can add: 63 values of a 16-bit code and 15 extra bits, the ZRLs and the EOB
// run before them, every byte stuffed.
constexpr size_t kMostCodedBytesABlock = 2 * (64 * 32 + 32) / 8;
// Below the size mapped in huge pages (LargeMapping.h).
constexpr size_t kScanChunkBytes = size_t(256) << 10;

int bitLength(unsigned v)
{
    return v == 0 ? 0 : 32 - __builtin_clz(v);
}

class ScanWriter {
public:
    ScanWriter(CodedScan &out, const HuffmanTable &table) : m_out(out)
    {
        // Canonical codes: each length's symbols in the table's order, counting up, one bit
        // longer for the next length.
        uint32_t code = 0;
        int i = 0;
        for (int length = 1; length <= 16; ++length) {
            for (int n = 0; n < table.bits[length] && i < 256; ++n, ++i) {
                m_code[table.values[i]] = code++;
                m_length[table.values[i]] = uint8_t(length);
            }
            code <<= 1;
        }
    }

    // Room for the next block's bytes: a chunk of their own when this one is nearly full. The
    // whole bytes written so far are the chunk's; the bits of a partial byte stay pending.
    bool reserve()
    {
        if (m_chunk && m_chunk->buffer.capacity() - m_chunk->size >= kMostCodedBytesABlock)
            return true;
        PooledBuffer buffer = BufferPool::shared().take(kScanChunkBytes);
        if (buffer.isNull())
            return false;
        m_out.chunks.push_back({std::move(buffer), 0});
        m_chunk = &m_out.chunks.back();
        return true;
    }
    void putByte(uint8_t b) { m_chunk->buffer.data()[m_chunk->size++] = b; }

    // A symbol's code and then `extraLength` extra bits.
    void symbol(int s, uint32_t extra, int extraLength)
    {
        m_missing |= m_length[s] == 0;
        put((m_code[s] << extraLength) | extra, m_length[s] + extraLength);
    }
    void endEobRun()
    {
        if (m_eobRun == 0)
            return;
        const int size = bitLength(m_eobRun) - 1;
        symbol(size << 4, m_eobRun & ((1u << size) - 1), size);
        m_eobRun = 0;
    }
    bool emptyBlock()
    {
        if (++m_eobRun < kLongestEobRun)
            return true;
        if (!reserve())
            return false;
        endEobRun();
        return true;
    }
    // The last partial byte filled with ones.
    bool finish()
    {
        if (!reserve())
            return false;
        endEobRun();
        if (m_bits % 8)
            put((1u << (8 - m_bits % 8)) - 1, 8 - m_bits % 8);
        flush();
        return !m_missing;
    }

private:
    void put(uint32_t bits, int length)
    {
        m_pending = (m_pending << length) | bits;
        m_bits += length;
        if (m_bits >= 32)
            flush();
    }
    void flush()
    {
        uint8_t *p = m_chunk->buffer.data() + m_chunk->size;
        for (; m_bits >= 8; m_bits -= 8) {
            const auto b = uint8_t(m_pending >> (m_bits - 8));
            *p++ = b;
            if (b == 0xFF)
                *p++ = 0;   // a 0xFF of coded data is followed by a zero
        }
        m_chunk->size = size_t(p - m_chunk->buffer.data());
    }

    CodedScan &m_out;
    CodedScan::Chunk *m_chunk = nullptr;
    uint32_t m_code[256] = {};
    uint8_t m_length[256] = {};
    uint64_t m_pending = 0;   // the low m_bits bits are still to be written
    int m_bits = 0;
    uint32_t m_eobRun = 0;
    bool m_missing = false;
};

} // namespace

size_t CodedScan::size() const
{
    size_t n = 0;
    for (const Chunk &c : chunks)
        n += c.size;
    return n;
}

uint8_t *CodedScan::copyTo(uint8_t *out) const
{
    for (const Chunk &c : chunks) {
        std::memcpy(out, c.buffer.data(), c.size);
        out += c.size;
    }
    return out;
}

bool codeAcScan(const PackedCoefficients &store, const AcScan &scan, const HuffmanTable &table, CodedScan &out)
{
    out.chunks.clear();
    ScanWriter writer(out, table);
    if (!writer.reserve())
        return false;
    // DHT: the table's class (AC) and slot, its counts of codes by length, its symbols.
    const int tableLength = 2 + 1 + 16 + table.symbols;
    for (const int b : {0xFF, 0xC4, tableLength >> 8, tableLength & 0xFF, 0x10 | scan.tableSlot})
        writer.putByte(uint8_t(b));
    for (int length = 1; length <= 16; ++length)
        writer.putByte(table.bits[length]);
    for (int i = 0; i < table.symbols; ++i)
        writer.putByte(table.values[i]);
    // SOS: one component, its AC table (no DC table in an AC scan), the band, no approximation.
    for (const int b : {0xFF, 0xDA, 0, 8, 1, scan.componentId, scan.tableSlot, scan.first, scan.last, 0})
        writer.putByte(uint8_t(b));

    const int c = scan.component;
    const uint64_t below = (uint64_t(1) << scan.first) - 1;
    const uint64_t band = (scan.last >= 63 ? ~uint64_t(0) : (uint64_t(1) << (scan.last + 1)) - 1) & ~below;
    for (JDIMENSION y = 0; y < store.heightInBlocks(c); ++y) {
        const PackedRow row = store.row(c, y);
        const uint8_t *p = row.firstAc();
        for (JDIMENSION b = 0; b < row.width; ++b) {
            const PackedAc block = PackedAc::at(p);
            p = block.end();
            uint64_t bits = block.mask & band;
            if (!bits) {
                if (!writer.emptyBlock())
                    return false;
                continue;
            }
            if (!writer.reserve())
                return false;
            // The values of the coefficients below the band come first.
            int i = __builtin_popcountll(block.mask & below);
            int previous = scan.first - 1;
            writer.endEobRun();
            for (; bits; bits &= bits - 1) {
                const int k = __builtin_ctzll(bits);
                const int v = block.value(i++);
                int run = k - previous - 1;
                for (; run > 15; run -= 16)
                    writer.symbol(0xF0, 0, 0);
                const int size = bitLength(unsigned(std::abs(v)));
                // Negative values as their ones' complement in `size` bits.
                const auto extra = uint32_t(v < 0 ? v - 1 : v) & ((1u << size) - 1);
                writer.symbol((run << 4) | size, extra, size);
                previous = k;
            }
            if (previous < scan.last && !writer.emptyBlock())
                return false;
        }
    }
    return writer.finish();
}

} // namespace imaging
