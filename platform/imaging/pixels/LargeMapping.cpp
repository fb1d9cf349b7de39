#include "platform/imaging/pixels/LargeMapping.h"

#include <algorithm>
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

// The addresses a huge-page mapping of `length` takes: its whole huge pages and one huge page more
// after them, never advised nor touched, so never resident. The kernel merges adjacent mappings of
// the same kind into one region; photos side by side then shared regions, and one photo's mapping
// change waited, holding the memory-map lock, for another's page faults in the region (the GUI
// thread's malloc waiting behind both). The unadvised gap keeps each photo's buffer a region of
// its own.
size_t reservedLength(size_t length)
{
    return ((length + hugePage - 1) & ~(hugePage - 1)) + hugePage;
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
    // Every call here takes the process's memory-map lock for writing, which the GUI thread's
    // malloc needs too; photos starting side by side queue on it, so each mapping takes as few
    // calls as it can. The kernel places a mapping of whole huge pages on a 2 MB boundary itself:
    // the usual case is one mmap and its advice.
    const size_t reserved = reservedLength(length);
    void *raw = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    auto start = reinterpret_cast<uintptr_t>(raw);
    if (start % hugePage != 0) {
        // Not aligned for us: map one huge page more and hand the ragged ends back.
        munmap(raw, reserved);
        raw = mmap(nullptr, reserved + hugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED)
            return nullptr;
        const auto unaligned = reinterpret_cast<uintptr_t>(raw);
        start = (unaligned + hugePage - 1) & ~(hugePage - 1);
        if (start > unaligned)
            munmap(raw, start - unaligned);
        const uintptr_t end = unaligned + reserved + hugePage;
        if (end > start + reserved)
            munmap(reinterpret_cast<void *>(start + reserved), end - (start + reserved));
    }
    auto *data = reinterpret_cast<void *>(start);
    // Depends on the kernel's transparent huge pages in "madvise" or "always" mode; advice only,
    // so with them off this is ordinary memory. A last part shorter than a quarter of a huge page
    // stays in ordinary pages, so little that is unused becomes resident. The unadvised addresses
    // after it keep it from merging with the next mapping (reservedLength).
    madvise(data, length, MADV_HUGEPAGE);
    return data;
}

void unmapLarge(void *data, size_t bytes)
{
    if (data) {
        const size_t length = mappedLength(bytes);
        munmap(data, length < hugePage ? length : reservedLength(length));
    }
}

void releaseLarge(void *data, size_t bytes)
{
    madvise(data, bytes, MADV_DONTNEED);
}

void prefaultLarge(void *data, size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
    // One huge page per call: the kernel holds the memory-map lock while it faults a range in,
    // and a GUI thread growing its heap waits behind it; a whole plane's call took 5 ms.
    auto *at = static_cast<uint8_t *>(data);
    const size_t length = mappedLength(bytes);
    for (size_t done = 0; done < length; done += hugePage)
        madvise(at + done, std::min(hugePage, length - done), MADV_POPULATE_WRITE);
#endif
}

} // namespace imaging
