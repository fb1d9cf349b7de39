#pragma once
// Runs a loop body over 0..count-1 on a thread pool with the calling thread taking part, for
// callers that may themselves be running on that pool.

#include <QThreadPool>
#include <cstddef>
#include <functional>

namespace ParallelLoop {

// Returns when every index is done. Helpers join only while pool threads are free, and the
// caller waits only for helpers already working, never for work queued behind other jobs: with
// every pool thread busy the caller does it all itself, so this cannot deadlock the pool.
void forEach(QThreadPool *pool, std::size_t count, const std::function<void(std::size_t)> &body);

} // namespace ParallelLoop
