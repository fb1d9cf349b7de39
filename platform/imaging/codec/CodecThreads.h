#pragma once
// The threads a photo's coding hands work to while it runs (the decoding half of a streamed photo,
// the prefaulting of a sideways photo's strips).

#include <QFuture>

class QThreadPool;

namespace imaging {

// Never the pool that runs the photos themselves: a photo waits for this work, so the work must
// not queue behind photos. Idle threads end after Qt's usual 30 seconds; the pool ends with the
// process, like Qt's global one.
QThreadPool *codecThreads();

// Waits, when it goes out of scope, for work that uses memory of that scope; work that has not
// started by then is dropped.
class JoinedWork {
public:
    explicit JoinedWork(QFuture<void> work) : m_work(std::move(work)) {}
    JoinedWork(const JoinedWork &) = delete;
    JoinedWork &operator=(const JoinedWork &) = delete;
    ~JoinedWork()
    {
        m_work.cancel();
        m_work.waitForFinished();
    }

private:
    QFuture<void> m_work;
};

} // namespace imaging
