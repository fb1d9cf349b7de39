#include "BufferPool.h"

#include <algorithm>
#include <malloc.h>
#include <new>

namespace imaging {

PooledBuffer::PooledBuffer(BufferPool *pool, std::unique_ptr<uint8_t[]> data, size_t capacity)
    : m_pool(pool), m_data(std::move(data)), m_capacity(capacity)
{
}

PooledBuffer::PooledBuffer(PooledBuffer &&other) noexcept
    : m_pool(other.m_pool), m_data(std::move(other.m_data)), m_capacity(other.m_capacity)
{
    other.m_capacity = 0;
}

PooledBuffer &PooledBuffer::operator=(PooledBuffer &&other) noexcept
{
    if (this != &other) {
        giveBack();
        m_pool = other.m_pool;
        m_data = std::move(other.m_data);
        m_capacity = other.m_capacity;
        other.m_capacity = 0;
    }
    return *this;
}

PooledBuffer::~PooledBuffer()
{
    giveBack();
}

void PooledBuffer::giveBack()
{
    if (m_pool && m_data)
        m_pool->put(std::move(m_data), m_capacity);
    m_data.reset();
    m_capacity = 0;
}

BufferPool &BufferPool::shared()
{
    // libjpeg allocates its own large blocks (Huffman optimisation keeps every coefficient of
    // the photo, ~36 MB at 12 megapixels). glibc's adaptive threshold would move blocks of that
    // size into per-thread heaps after the first free, and a run whose photos land on different
    // pool threads would keep one such heap per thread. A fixed threshold hands every large
    // block back at once; the buffers worth keeping are kept here, deliberately.
    static const bool fixedThreshold = mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024) == 1;
    (void)fixedThreshold;
    // Enough for the buffers of one 12-megapixel photo in flight, with some slack.
    static BufferPool pool(64u * 1024 * 1024);
    return pool;
}

BufferPool::BufferPool(size_t keepBytes) : m_keepBytes(keepBytes) {}

PooledBuffer BufferPool::take(size_t bytes)
{
    bytes = std::max<size_t>(bytes, 1);
    {
        std::lock_guard lock(m_mutex);
        // Best fit, so a small request does not walk off with the big decode buffer.
        auto best = m_free.end();
        for (auto it = m_free.begin(); it != m_free.end(); ++it) {
            if (it->capacity >= bytes && (best == m_free.end() || it->capacity < best->capacity))
                best = it;
        }
        if (best != m_free.end()) {
            Entry e = std::move(*best);
            m_free.erase(best);
            return PooledBuffer(this, std::move(e.data), e.capacity);
        }
    }
    // Round up so slightly different photo sizes still find their buffer next time.
    const size_t rounded = (bytes + 0xFFFFF) & ~size_t(0xFFFFF);
    std::unique_ptr<uint8_t[]> data(new (std::nothrow) uint8_t[rounded]);
    if (!data)
        return {};
    return PooledBuffer(this, std::move(data), rounded);
}

size_t BufferPool::keptBytes() const
{
    std::lock_guard lock(m_mutex);
    size_t total = 0;
    for (const auto &e : m_free)
        total += e.capacity;
    return total;
}

void BufferPool::put(std::unique_ptr<uint8_t[]> data, size_t capacity)
{
    std::lock_guard lock(m_mutex);
    m_free.push_back({std::move(data), capacity});
    // Keep the largest buffers: they are the expensive ones to make again.
    std::sort(m_free.begin(), m_free.end(), [](const Entry &a, const Entry &b) { return a.capacity > b.capacity; });
    size_t total = 0;
    auto keepEnd = m_free.begin();
    for (; keepEnd != m_free.end(); ++keepEnd) {
        if (total + keepEnd->capacity > m_keepBytes)
            break;
        total += keepEnd->capacity;
    }
    m_free.erase(keepEnd, m_free.end());
}

} // namespace imaging
