// The memory measures the engine keeps for its speed and size, checked to take effect: huge-page
// mappings, buffers kept between photos, libjpeg's large blocks taken from those mappings, and
// malloc's fixed mmap threshold.

#include "platform/imaging/ProcessMemory.h"
#include "platform/imaging/codec/JpegEncoder.h"
#include "platform/imaging/codec/JpegLargeBlocks.h"
#include "platform/imaging/pixels/BufferPool.h"
#include "platform/imaging/pixels/LargeMapping.h"

#include "support/TestImages.h"

#include <QFile>
#include <QList>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <malloc.h>

using namespace imaging;

namespace {

constexpr size_t hugePage = size_t(2) << 20;

// The region of the address space that holds `address`, as the kernel lists it, with its flags
// ("hg": advised as huge pages).
struct Region {
    uintptr_t start = 0;
    uintptr_t end = 0;
    QList<QByteArray> flags;
};

Region regionOf(const void *address)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return {};
    const auto at = reinterpret_cast<uintptr_t>(address);
    Region region;
    bool inside = false;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        const qsizetype dash = line.indexOf('-');
        const qsizetype space = line.indexOf(' ');
        bool isStart = false;
        bool isEnd = false;
        const uintptr_t start = dash > 0 && space > dash ? line.left(dash).toULongLong(&isStart, 16) : 0;
        const uintptr_t end = isStart ? line.mid(dash + 1, space - dash - 1).toULongLong(&isEnd, 16) : 0;
        if (isStart && isEnd) {
            inside = at >= start && at < end;
            region = {start, end, {}};
        } else if (inside && line.startsWith("VmFlags:")) {
            region.flags = line.mid(8).simplified().split(' ');
            return region;
        }
    }
    return {};
}

QList<QByteArray> mappingFlags(const void *address)
{
    return regionOf(address).flags;
}

} // namespace

TEST(LargeMemoryTest, MappingsFromHalfAMegabyteOnAreHugePageAlignedAndAdvised)
{
    const struct {
        size_t bytes;
        bool huge;
    } cases[] = {
        {5 * hugePage + 12345, true},
        {1247874, true},           // a 12-megapixel camera JPEG
        {hugePage / 4, true},
        {hugePage / 4 - 4096, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        void *data = mapLarge(c.bytes);
        ASSERT_NE(data, nullptr);
        std::memset(data, 1, c.bytes);
        EXPECT_EQ(mappingFlags(data).contains("hg"), c.huge);
        if (c.huge)
            EXPECT_EQ(reinterpret_cast<uintptr_t>(data) % hugePage, 0u);
        unmapLarge(data, c.bytes);
    }
}

// Mappings made one after another stay regions of their own: merged, one photo's mapping change
// waits for another photo's page faults in the shared region, holding the memory-map lock.
TEST(LargeMemoryTest, HugePageMappingsMadeInTurnAreNotMerged)
{
    const size_t sizes[] = {6 * hugePage, 3 * hugePage + 4096, 6 * hugePage};
    void *made[3] = {};
    for (int i = 0; i < 3; ++i) {
        made[i] = mapLarge(sizes[i]);
        ASSERT_NE(made[i], nullptr);
        std::memset(made[i], 1, sizes[i]);
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Region region = regionOf(made[i]);
        EXPECT_EQ(region.start, reinterpret_cast<uintptr_t>(made[i]));
        EXPECT_EQ(region.end, reinterpret_cast<uintptr_t>(made[i]) + sizes[i]);
        EXPECT_TRUE(region.flags.contains("hg"));
    }
    for (int i = 0; i < 3; ++i)
        unmapLarge(made[i], sizes[i]);
}

TEST(LargeMemoryTest, ThePoolHandsABufferOutAgainAndKeepsOnlyItsShare)
{
    BufferPool pool(8u << 20);
    uint8_t *first = nullptr;
    {
        PooledBuffer buffer = pool.take(3u << 20);
        ASSERT_FALSE(buffer.isNull());
        first = buffer.data();
    }
    EXPECT_GE(pool.keptBytes(), size_t(3u << 20));
    {
        PooledBuffer again = pool.take(2u << 20);
        EXPECT_EQ(again.data(), first);
        EXPECT_EQ(pool.keptBytes(), 0u);
    }
    { PooledBuffer tooLarge = pool.take(16u << 20); }
    EXPECT_LE(pool.keptBytes(), size_t(8u << 20));
}

TEST(LargeMemoryTest, ASmallRequestLeavesAKeptBlockOfMoreThanTwiceItsSize)
{
    BufferPool pool(16u << 20);
    uint8_t *store = nullptr;
    {
        PooledBuffer big = pool.take(6u << 20);
        store = big.data();
    }
    PooledBuffer small = pool.take(1u << 20);
    EXPECT_NE(small.data(), store);
    PooledBuffer again = pool.take(5u << 20);
    EXPECT_EQ(again.data(), store);
}

TEST(LargeMemoryTest, LibjpegTakesItsLargeBlocksFromTheEngine)
{
    // libjpeg's own Huffman optimisation keeps every coefficient: 1600 x 1200 in 4:2:0 needs
    // about 5.8 MB.
    JpegSettings optimised = JpegSettings::plain(0.8);
    optimised.optimizeCoding = true;
    const size_t before = jpegLargeBlocksMapped();
    ASSERT_FALSE(encodeImage(TestImages::ramp(1600, 1200), optimised).isNull());
    EXPECT_GT(jpegLargeBlocksMapped(), before);
    // The store went back to the pool, so the next photo does not map and zero it again.
    const size_t mapped = largeBytesMapped();
    ASSERT_FALSE(encodeImage(TestImages::ramp(1600, 1200), optimised).isNull());
    EXPECT_EQ(largeBytesMapped(), mapped);
}

TEST(LargeMemoryTest, TheShippedEncoderKeepsNoWholeImageStore)
{
    // Its coefficients are packed as they are made; libjpeg unpacks the rows it codes.
    const size_t before = jpegLargeBlocksMapped();
    ASSERT_FALSE(encodeImage(TestImages::ramp(1600, 1200), JpegSettings::shipped(0.8)).isNull());
    EXPECT_EQ(jpegLargeBlocksMapped(), before);
}

TEST(LargeMemoryTest, MallocKeepsHandingLargeBlocksBackAfterOneIsFreed)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer replaces malloc";
#else
    ASSERT_TRUE(tuneProcessMemory());
    // glibc's adaptive threshold would rise to 6 MB at this free and serve the next block from
    // the heap; with the threshold fixed it is a mapping of its own again.
    // (volatile: the compiler may drop a malloc whose block nobody uses.)
    void *volatile freed = std::malloc(6u << 20);
    std::free(freed);
    const size_t mappedBefore = mallinfo2().hblkhd;
    void *volatile block = std::malloc(6u << 20);
    ASSERT_NE(block, nullptr);
    EXPECT_GE(mallinfo2().hblkhd, mappedBefore + (6u << 20));
    std::free(block);
#endif
}
