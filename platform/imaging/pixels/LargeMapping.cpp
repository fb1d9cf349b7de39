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
    // the usual case is one mmap and its advice (a last part in ordinary pages is cut off after).
    const size_t whole = (length + hugePage - 1) & ~(hugePage - 1);
    void *raw = mmap(nullptr, whole, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    auto start = reinterpret_cast<uintptr_t>(raw);
    uintptr_t end = start + whole;
    if (start % hugePage != 0) {
        // Not aligned for us: map one huge page more and hand the ragged ends back.
        munmap(raw, whole);
        raw = mmap(nullptr, length + hugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED)
            return nullptr;
        const auto unaligned = reinterpret_cast<uintptr_t>(raw);
        start = (unaligned + hugePage - 1) & ~(hugePage - 1);
        end = unaligned + length + hugePage;
        if (start > unaligned)
            munmap(raw, start - unaligned);
    }
    if (end > start + length)
        munmap(reinterpret_cast<void *>(start + length), end - (start + length));
    auto *data = reinterpret_cast<void *>(start);
    // Depends on the kernel's transparent huge pages in "madvise" or "always" mode; advice only,
    // so with them off this is ordinary memory. A last part shorter than a quarter of a huge page
    // stays in ordinary pages, so little that is unused becomes resident.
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
    // One huge page per call: the kernel holds the memory-map lock while it faults a range in,
    // and a GUI thread growing its heap waits behind it; a whole plane held it for 5 ms.
    auto *at = static_cast<uint8_t *>(data);
    const size_t length = mappedLength(bytes);
    for (size_t done = 0; done < length; done += hugePage)
        madvise(at + done, std::min(hugePage, length - done), MADV_POPULATE_WRITE);
#endif
}

} // namespace imaging
