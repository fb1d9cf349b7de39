#include "platform/imaging/pixels/LargeMapping.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>

namespace imaging {

namespace {

constexpr size_t hugePage = size_t(2) << 20;

size_t mappedLength(size_t bytes)
{
    return (bytes + 4095) & ~size_t(4095);
}

} // namespace

void *mapLarge(size_t bytes)
{
    const size_t length = mappedLength(bytes);
    if (length < hugePage) {
        void *p = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        return p == MAP_FAILED ? nullptr : p;
    }
    // Huge pages need 2 MB alignment: map one huge page more and hand the ragged ends back.
    // The last part short of a whole huge page stays in ordinary pages, so nothing unused
    // becomes resident.
    void *raw = mmap(nullptr, length + hugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (start + hugePage - 1) & ~(hugePage - 1);
    if (aligned > start)
        munmap(raw, aligned - start);
    const uintptr_t end = start + length + hugePage;
    if (end > aligned + length)
        munmap(reinterpret_cast<void *>(aligned + length), end - (aligned + length));
    auto *data = reinterpret_cast<void *>(aligned);
    madvise(data, length, MADV_HUGEPAGE);   // advice only: without it, ordinary pages
    return data;
}

void unmapLarge(void *data, size_t bytes)
{
    if (data)
        munmap(data, mappedLength(bytes));
}

void releaseLarge(void *data, size_t bytes)
{
    madvise(data, bytes, MADV_DONTNEED);
}

void prefaultLarge(void *data, size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
    madvise(data, mappedLength(bytes), MADV_POPULATE_WRITE);
#endif
}

} // namespace imaging

// libjpeg takes its large blocks (the whole-image coefficient store that Huffman optimisation
// needs, 36 MB for a 12-megapixel photo) through these two functions of its memory back end,
// which a program may provide itself. They live in this file so that every program mapping
// large buffers links them too.

namespace {
constexpr size_t jpegMappedFrom = size_t(1) << 20;
}

extern "C" {

void *jpeg_get_large(struct jpeg_common_struct *, size_t bytes)
{
    return bytes >= jpegMappedFrom ? imaging::mapLarge(bytes) : std::malloc(bytes);
}

void jpeg_free_large(struct jpeg_common_struct *, void *object, size_t bytes)
{
    if (bytes >= jpegMappedFrom)
        imaging::unmapLarge(object, bytes);
    else
        std::free(object);
}

}
