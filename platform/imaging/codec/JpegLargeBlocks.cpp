// libjpeg takes its large blocks (above all the whole-image coefficient store that its own Huffman
// optimisation and the encoder's rate model need, 36 MB for a 12-megapixel photo; the shipped
// settings keep their coefficients packed instead) through jpeg_get_large and jpeg_free_large,
// the two functions of its memory back end that its manual lets a program provide itself. A block
// of that size is above any threshold glibc's malloc picks, so it would be a fresh mapping per
// photo in ordinary 4 KB pages; mapped here in huge pages it costs 18 page faults instead of
// 9,000, and the shipped settings about half their CPU time. The blocks come from the engine's
// buffer pool, so a run's next photo finds the store already in memory: even in huge pages, the
// kernel zeroing 36 MB afresh took 5-7 ms of every photo.
//
// Depends on libjpeg calling these two through the dynamic linker, so that the program's own
// definitions take the place of the library's: the engine's link options keep this file in every
// program (-Wl,--undefined=jpeg_get_large), and LargeMemoryTest checks that they are used.

#include "platform/imaging/codec/JpegLargeBlocks.h"

#include "platform/imaging/pixels/BufferPool.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

constexpr size_t mappedFrom = size_t(1) << 20;
std::atomic<size_t> mappedBlocks{0};

// The blocks libjpeg holds, to be handed back to the pool by address. Never destroyed: a block
// freed while the process exits still finds it.
struct Lent
{
    std::mutex mutex;
    std::vector<imaging::PooledBuffer> blocks;
};

Lent &lent()
{
    static auto *blocks = new Lent;
    return *blocks;
}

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
    imaging::PooledBuffer block = imaging::BufferPool::shared().take(bytes);
    if (block.isNull())
        return nullptr; // libjpeg reports running out of memory
    void *data = block.data();
    Lent &l = lent();
    std::lock_guard lock(l.mutex);
    try {
        l.blocks.push_back(std::move(block));
    } catch (...) {
        return nullptr; // nothing may unwind through libjpeg's C frames
    }
    return data;
}

void jpeg_free_large(struct jpeg_common_struct *, void *object, size_t bytes)
{
    if (bytes < mappedFrom) {
        std::free(object);
        return;
    }
    imaging::PooledBuffer block;
    {
        Lent &l = lent();
        std::lock_guard lock(l.mutex);
        const auto it = std::find_if(l.blocks.begin(), l.blocks.end(), [object](const imaging::PooledBuffer &b) { return b.data() == object; });
        if (it == l.blocks.end())
            return;
        block = std::move(*it);
        l.blocks.erase(it);
    }
    // Back to the pool here, outside the lock.
}

}
