// libjpeg takes its large blocks (above all the whole-image coefficient store that Huffman
// optimisation needs, 36 MB for a 12-megapixel photo) through jpeg_get_large and jpeg_free_large,
// the two functions of its memory back end that its manual lets a program provide itself. A block
// of that size is above any threshold glibc's malloc picks, so it would be a fresh mapping per
// photo in ordinary 4 KB pages; mapped here in huge pages it costs 18 page faults instead of
// 9,000, and the shipped settings about half their CPU time.
//
// Depends on libjpeg calling these two through the dynamic linker, so that the program's own
// definitions take the place of the library's: the engine's link options keep this file in every
// program (-Wl,--undefined=jpeg_get_large), and LargeMemoryTest checks that they are used.

#include "platform/imaging/codec/JpegLargeBlocks.h"

#include "platform/imaging/pixels/LargeMapping.h"

#include <atomic>
#include <cstdlib>

namespace {

constexpr size_t mappedFrom = size_t(1) << 20;
std::atomic<size_t> mappedBlocks{0};

} // namespace

size_t imaging::jpegLargeBlocksMapped()
{
    return mappedBlocks.load(std::memory_order_relaxed);
}

extern "C" {

void *jpeg_get_large(struct jpeg_common_struct *, size_t bytes)
{
    if (bytes < mappedFrom)
        return std::malloc(bytes);
    mappedBlocks.fetch_add(1, std::memory_order_relaxed);
    return imaging::mapLarge(bytes);
}

void jpeg_free_large(struct jpeg_common_struct *, void *object, size_t bytes)
{
    if (bytes >= mappedFrom)
        imaging::unmapLarge(object, bytes);
    else
        std::free(object);
}

}
