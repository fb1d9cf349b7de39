#include "platform/imaging/pixels/BufferPool.h"

#include "platform/imaging/pixels/LargeMapping.h"

#include <algorithm>

namespace imaging {

MappedBlock::MappedBlock(size_t size)
{
    if (void *p = mapLarge(size)) {
        m_data = static_cast<uint8_t *>(p);
        m_size = size;
    }
}

MappedBlock::MappedBlock(MappedBlock &&other) noexcept : m_data(other.m_data), m_size(other.m_size)
{
    other.m_data = nullptr;
    other.m_size = 0;
}

MappedBlock &MappedBlock::operator=(MappedBlock &&other) noexcept
{
    if (this != &other) {
        reset();
        m_data = other.m_data;
        m_size = other.m_size;
        other.m_data = nullptr;
        other.m_size = 0;
    }
    return *this;
}

MappedBlock::~MappedBlock()
{
    reset();
}

void MappedBlock::reset()
{
    unmapLarge(m_data, m_size);
    m_data = nullptr;
    m_size = 0;
}

PooledBuffer::PooledBuffer(BufferPool *pool, MappedBlock block) : m_pool(pool), m_block(std::move(block)) {}

PooledBuffer::PooledBuffer(PooledBuffer &&other) noexcept : m_pool(other.m_pool), m_block(std::move(other.m_block)) {}

PooledBuffer &PooledBuffer::operator=(PooledBuffer &&other) noexcept
{
    if (this != &other) {
        giveBack();
        m_pool = other.m_pool;
        m_block = std::move(other.m_block);
    }
    return *this;
}

PooledBuffer::~PooledBuffer()
{
    giveBack();
}

void PooledBuffer::giveBack()
{
    if (m_pool && m_block)
        m_pool->put(std::move(m_block));
    m_block.reset();
}

BufferPool &BufferPool::shared()
{
    // The source, output and band buffers of a 12-megapixel photo and its coefficients (packed,
    // 4-6 MB; libjpeg's own store is 36 MB where libjpeg optimises the Huffman tables itself);
    // whole planes (only for rescaled photos) and larger photos' stores are not worth keeping at
    // the price of resident memory.
    static BufferPool pool(64u * 1024 * 1024);
    return pool;
}

BufferPool::BufferPool(size_t keepBytes) : m_keepBytes(keepBytes) {}

PooledBuffer BufferPool::take(size_t bytes)
{
    bytes = std::max<size_t>(bytes, 1);
    {
        std::lock_guard lock(m_mutex);
        // Best fit, and never more than twice the request (and a megabyte), so a small request
        // does not walk off with the coefficient store and leave the next photo to map it afresh.
        auto best = m_free.end();
        for (auto it = m_free.begin(); it != m_free.end(); ++it) {
            const bool fits = it->size() >= bytes && it->size() <= 2 * bytes + (size_t(1) << 20);
            if (fits && (best == m_free.end() || it->size() < best->size()))
                best = it;
        }
        if (best != m_free.end()) {
            MappedBlock block = std::move(*best);
            m_free.erase(best);
            return PooledBuffer(this, std::move(block));
        }
    }
    // Round up so slightly different photo sizes still find their buffer next time.
    const size_t rounded = (bytes + 0xFFFF) & ~size_t(0xFFFF);
    MappedBlock block(rounded);
    if (!block)
        return {};
    return PooledBuffer(this, std::move(block));
}

size_t BufferPool::keptBytes() const
{
    std::lock_guard lock(m_mutex);
    size_t total = 0;
    for (const auto &e : m_free)
        total += e.size();
    return total;
}

void BufferPool::releaseKept()
{
    std::vector<MappedBlock> released;
    std::lock_guard lock(m_mutex);
    released.swap(m_free);
}

BufferPool::Workers::Workers(BufferPool &pool, int workers) : m_pool(pool), m_workers(std::max(1, workers))
{
    std::lock_guard lock(m_pool.m_mutex);
    m_pool.m_workers += m_workers;
}

BufferPool::Workers::~Workers()
{
    std::lock_guard lock(m_pool.m_mutex);
    m_pool.m_workers -= m_workers;
}

void BufferPool::put(MappedBlock block)
{
    std::lock_guard lock(m_mutex);
    if (block.size() > m_keepBytes)
        return;
    m_free.push_back(std::move(block));
    // Keep the largest buffers: they are the expensive ones to make again.
    std::sort(m_free.begin(), m_free.end(), [](const MappedBlock &a, const MappedBlock &b) { return a.size() > b.size(); });
    const size_t keep = m_keepBytes * size_t(std::max(1, m_workers));
    size_t total = 0;
    auto keepEnd = m_free.begin();
    for (; keepEnd != m_free.end(); ++keepEnd) {
        if (total + keepEnd->size() > keep)
            break;
        total += keepEnd->size();
    }
    m_free.erase(keepEnd, m_free.end());
}

} // namespace imaging
