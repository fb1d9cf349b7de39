#pragma once
// Large scratch buffers kept between photos. On this kind of machine merely touching the pages
// of a fresh multi-megabyte allocation costs more than coding a photo, so a run reuses them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace imaging {

class BufferPool;

// A buffer on loan from the pool; goes back when destroyed. Contents are uninitialised.
class PooledBuffer {
public:
    PooledBuffer() = default;
    PooledBuffer(PooledBuffer &&other) noexcept;
    PooledBuffer &operator=(PooledBuffer &&other) noexcept;
    PooledBuffer(const PooledBuffer &) = delete;
    PooledBuffer &operator=(const PooledBuffer &) = delete;
    ~PooledBuffer();

    [[nodiscard]] uint8_t *data() const { return m_data.get(); }
    [[nodiscard]] size_t capacity() const { return m_capacity; }
    [[nodiscard]] bool isNull() const { return !m_data; }

private:
    friend class BufferPool;
    PooledBuffer(BufferPool *pool, std::unique_ptr<uint8_t[]> data, size_t capacity);
    void giveBack();

    BufferPool *m_pool = nullptr;
    std::unique_ptr<uint8_t[]> m_data;
    size_t m_capacity = 0;
};

class BufferPool {
public:
    static BufferPool &shared();
    explicit BufferPool(size_t keepBytes);

    // A buffer of at least `bytes`, or a null buffer when memory is exhausted.
    PooledBuffer take(size_t bytes);

    [[nodiscard]] size_t keptBytes() const;

private:
    friend class PooledBuffer;
    void put(std::unique_ptr<uint8_t[]> data, size_t capacity);

    struct Entry {
        std::unique_ptr<uint8_t[]> data;
        size_t capacity;
    };
    mutable std::mutex m_mutex;
    std::vector<Entry> m_free;
    size_t m_keepBytes;
};

} // namespace imaging
