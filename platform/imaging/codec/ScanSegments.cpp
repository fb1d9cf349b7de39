#include "platform/imaging/codec/ScanSegments.h"

namespace imaging {

std::vector<size_t> scanEnds(const uint8_t *data, size_t size)
{
    std::vector<size_t> ends;
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return {};
    size_t i = 2;
    while (i + 1 < size) {
        if (data[i] != 0xFF)
            return {};
        const uint8_t marker = data[i + 1];
        if (marker == 0xD9)
            return ends;
        if (i + 3 >= size)
            return {};
        const size_t end = i + 2 + (size_t(data[i + 2]) << 8 | data[i + 3]);
        if (end > size)
            return {};
        i = end;
        if (marker != 0xDA)
            continue;
        // Coded data runs to the next marker: a 0xFF in it is followed by a stuffed zero.
        while (i + 1 < size && !(data[i] == 0xFF && data[i + 1] != 0))
            ++i;
        ends.push_back(i);
    }
    return {};
}

} // namespace imaging
