#include "platform/imaging/pixels/LargeMapping.h"

#include <atomic>
#include <cstdint>
#include <sys/mman.h>

namespace imaging {

namespace {

constexpr size_t hugePage = size_t(2) << 20;
std::atomic<size_t> bytesMapped{0};

size_t mappedLength(size_t bytes)
{
    const size_t pages = (bytes + 4095) & ~size_t(4095);
    // A tail of a quarter of a huge page or more becomes a whole one: one fault instead of
    // 128 or more, for at most 1.5 MB that is never touched.
    const size_t tail = pages % hugePage;
    return tail >= hugePage / 4 ? pages - tail + hugePage : pages;
}

} // namespace

size_t largeBytesMapped()
{
    return bytesMapped.load(std::memory_order_relaxed);
}

void *mapLarge(size_t bytes)
{
    const size_t length = mappedLength(bytes);
    bytesMapped.fetch_add(length, std::memory_order_relaxed);
    if (length < hugePage) {
        void *p = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        return p == MAP_FAILED ? nullptr : p;
    }
    // Huge pages need 2 MB alignment: map one huge page more and hand the ragged ends back.
    // A last part shorter than a quarter of a huge page stays in ordinary pages, so little that is
    // unused becomes resident.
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
    // Depends on the kernel's transparent huge pages in "madvise" or "always" mode; advice only,
    // so with them off this is ordinary memory.
    madvise(data, length, MADV_HUGEPAGE);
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
