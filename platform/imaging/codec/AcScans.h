#pragma once
// The AC scans of a progressive file (spectral selection, no successive approximation) coded
// straight from the packed coefficients: each scan's table, header and coded data as libjpeg
// writes them, byte for byte. Each scan is coded on its own (it starts on a byte, from an empty
// EOB run), so the scans of one file may be coded side by side and put in order after.

#include "platform/imaging/codec/ScanChoice.h"
#include "platform/imaging/pixels/BufferPool.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace imaging {

class PackedCoefficients;

struct AcScan {
    int component = 0;     // in the store
    int componentId = 0;   // as the frame header names it
    int tableSlot = 0;     // the AC table's number
    int first = 1, last = 63;
};

// A scan's bytes in chunks of ordinary pages: only what is written becomes resident (a buffer of
// half a megabyte or more is mapped in huge pages, two megabytes resident from its first byte).
struct CodedScan {
    struct Chunk {
        PooledBuffer buffer;
        size_t size = 0;
    };
    std::vector<Chunk> chunks;
    [[nodiscard]] size_t size() const;
    // Copies the bytes to `out`, which has room for size() of them; answers the end.
    uint8_t *copyTo(uint8_t *out) const;
};

// The DHT segment of the scan's table, the SOS segment and the coded data, padded with ones to
// the byte. False when memory runs out or the table has no code for a symbol the scan needs.
bool codeAcScan(const PackedCoefficients &store, const AcScan &scan, const HuffmanTable &table, CodedScan &out);

} // namespace imaging
