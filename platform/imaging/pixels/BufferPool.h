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

// Memory mapped straight from the system, so it never sits in a malloc arena after use.
class MappedBlock {
public:
    MappedBlock() = default;
    explicit MappedBlock(size_t size);
    MappedBlock(MappedBlock &&other) noexcept;
    MappedBlock &operator=(MappedBlock &&other) noexcept;
    MappedBlock(const MappedBlock &) = delete;
    MappedBlock &operator=(const MappedBlock &) = delete;
    ~MappedBlock();

    [[nodiscard]] uint8_t *data() const { return m_data; }
    [[nodiscard]] size_t size() const { return m_size; }
    explicit operator bool() const { return m_data != nullptr; }
    void reset();

private:
    uint8_t *m_data = nullptr;
    size_t m_size = 0;
};

// A buffer on loan from the pool; goes back when destroyed. Contents are uninitialised.
class PooledBuffer {
public:
    PooledBuffer() = default;
    PooledBuffer(PooledBuffer &&other) noexcept;
    PooledBuffer &operator=(PooledBuffer &&other) noexcept;
    PooledBuffer(const PooledBuffer &) = delete;
    PooledBuffer &operator=(const PooledBuffer &) = delete;
    ~PooledBuffer();

    [[nodiscard]] uint8_t *data() const { return m_block.data(); }
    [[nodiscard]] size_t capacity() const { return m_block.size(); }
    [[nodiscard]] bool isNull() const { return !m_block; }

private:
    friend class BufferPool;
    PooledBuffer(BufferPool *pool, MappedBlock block);
    void giveBack();

    BufferPool *m_pool = nullptr;
    MappedBlock m_block;
};

class BufferPool {
public:
    static BufferPool &shared();
    explicit BufferPool(size_t keepBytes);

    // A buffer of at least `bytes`, or a null buffer when memory is exhausted.
    PooledBuffer take(size_t bytes);

    [[nodiscard]] size_t keptBytes() const;
    // While it lives, the pool keeps a worker's share for each of `workers` photos coded side
    // by side (their buffers and libjpeg's large blocks), not one worker's.
    class Workers
    {
    public:
        Workers(BufferPool &pool, int workers);
        Workers(const Workers &) = delete;
        Workers &operator=(const Workers &) = delete;
        ~Workers();

    private:
        BufferPool &m_pool;
        int m_workers;
    };

    // Hands every kept buffer back to the system: for the end of a run, so an idle program
    // does not hold a photo's worth of scratch memory.
    void releaseKept();

private:
    friend class PooledBuffer;
    void put(MappedBlock block);

    mutable std::mutex m_mutex;
    std::vector<MappedBlock> m_free;
    size_t m_keepBytes;   // one worker's share; no larger block is kept
    int m_workers = 0;    // of the runs going on
};

} // namespace imaging
