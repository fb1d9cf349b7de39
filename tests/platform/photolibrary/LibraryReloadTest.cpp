// Loads that overlap: awaited reloads together, and fetches from pool threads meanwhile. Each
// case uses more callers than the global pool has threads, so a load that waits for pool work
// queued behind its own callers shows up as a hang on any machine.

#include "platform/imaging/WorkThreads.h"
#include "platform/photolibrary/ReloadCoalescer.h"
#include "support/LibraryFixture.h"

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A load stuck on the pool blocks a fetch on this thread and, at exit, the process itself: end
// the process from aside, so the run reports the failure instead of hanging.
class HangGuard
{
public:
    explicit HangGuard(const char *what)
        : m_thread([this, what] {
            std::unique_lock lock(m_mutex);
            if (m_ended.wait_for(lock, 60s, [this] { return m_done; }))
                return;
            std::fprintf(stderr, "%s did not complete: the library is stuck\n", what);
            std::fflush(stderr);
            std::_Exit(EXIT_FAILURE);
        })
    {
    }
    ~HangGuard()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_ended.notify_one();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_done = false;
    std::thread m_thread;
};

class LibraryReloadTest : public LibraryFixture
{
protected:
    static constexpr int photoCount = 12;

    void SetUp() override
    {
        LibraryFixture::SetUp();
        // Files the index does not know yet, so the first scan has to open each of them.
        for (int i = 0; i < photoCount; ++i)
            writeImage(root() + QStringLiteral("/Album %1/photo %2.jpg").arg(i % 3).arg(i));
    }

    static int callersBeyondPool() { return std::max(3, imaging::workThreads()->maxThreadCount() + 1); }

    static bool allReady(const std::vector<QCoro::Task<void>> &tasks)
    {
        return std::all_of(tasks.cbegin(), tasks.cend(), [](const QCoro::Task<void> &t) { return t.isReady(); });
    }

    static qsizetype photosIn(const std::shared_ptr<PhotoLibrary> &library)
    {
        return library->fetchAssets(FetchOptions::imagesNewestFirst()).count();
    }
};

TEST_F(LibraryReloadTest, OverlappingReloadsAllCompleteAndSeeEarlierChanges)
{
    HangGuard guard("overlapping reloads");
    auto library = makeLibrary();
    std::vector<QCoro::Task<void>> reloads;
    reloads.push_back(library->reload());
    // Written while the first scan may be running: every reload asked for afterwards must see it.
    writeImage(root() + QStringLiteral("/late.jpg"));
    for (int i = 1; i < callersBeyondPool(); ++i)
        reloads.push_back(library->reload());
    ASSERT_TRUE(waitFor([&] { return allReady(reloads); }, 120000));

    EXPECT_EQ(photosIn(library), photoCount + 1);
    EXPECT_EQ(library->lastLoadReport().photos, photoCount + 1);

    // The library stays usable: a later round of reloads sees a deletion.
    ASSERT_TRUE(QFile::remove(root() + QStringLiteral("/late.jpg")));
    std::vector<QCoro::Task<void>> again;
    for (int i = 0; i < callersBeyondPool(); ++i)
        again.push_back(library->reload());
    ASSERT_TRUE(waitFor([&] { return allReady(again); }, 120000));
    EXPECT_EQ(photosIn(library), photoCount);
}

TEST_F(LibraryReloadTest, FetchesDuringReloadsComplete)
{
    HangGuard guard("reloads with fetches");
    // Not loaded yet: each fetch loads first, on whatever thread it runs, pool threads included.
    auto library = makeLibrary();
    std::vector<QCoro::Task<void>> reloads;
    std::vector<QFuture<qsizetype>> poolFetches;
    for (int i = 0; i < callersBeyondPool(); ++i) {
        poolFetches.push_back(QtConcurrent::run(imaging::workThreads(), [library] { return photosIn(library); }));
        reloads.push_back(library->reload());
    }
    // And one on this thread while all of that is under way.
    EXPECT_EQ(photosIn(library), photoCount);
    ASSERT_TRUE(waitFor(
        [&] {
            return allReady(reloads)
                && std::all_of(poolFetches.cbegin(), poolFetches.cend(), [](const auto &f) { return f.isFinished(); });
        },
        50000));
    for (const auto &fetch : poolFetches)
        EXPECT_EQ(fetch.result(), photoCount);
    EXPECT_EQ(photosIn(library), photoCount);
}

} // namespace

TEST(ReloadCoalescerTest, RequestsArrivingDuringAScanShareOneMoreScan)
{
    ReloadCoalescer reloads;
    int scans = 0;
    std::vector<std::pair<char, int>> served;   // request, scans done when it was served
    ASSERT_TRUE(reloads.enqueue([&] { served.emplace_back('a', scans); }));
    reloads.scanUntilServed([&] {
        ++scans;
        if (scans == 1) {
            // The running scan may already have passed what these two changed.
            EXPECT_FALSE(reloads.enqueue([&] { served.emplace_back('b', scans); }));
            EXPECT_FALSE(reloads.enqueue([&] { served.emplace_back('c', scans); }));
        }
    });
    EXPECT_EQ(scans, 2);
    EXPECT_EQ(served, (std::vector<std::pair<char, int>>{{'a', 1}, {'b', 2}, {'c', 2}}));
    // Idle again: the next request starts a scan of its own.
    EXPECT_TRUE(reloads.enqueue([] {}));
}
