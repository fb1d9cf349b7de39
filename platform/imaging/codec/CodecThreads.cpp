#include "platform/imaging/codec/CodecThreads.h"

#include "platform/imaging/WorkThreads.h"

#include <QThreadPool>

namespace imaging {

namespace {
Q_GLOBAL_STATIC(QThreadPool, pool)
Q_GLOBAL_STATIC(QThreadPool, idlePool)
}

QThreadPool *codecThreads()
{
    // A pool's threads keep the class of the thread that made them, and a thread cannot leave the
    // idle class: helpers made for a lane on idle cores stay among themselves, so a later photo
    // of normal priority never waits for an idle core through them.
    QThreadPool *p = thisThreadOnIdleCores() ? idlePool() : pool();
    // Every photo in flight may hand two pieces of work here at a time (the decoding half of a
    // streamed photo and the counting of its scan choice); none should queue.
    const int wanted = 2 * photosInFlight() + 1;
    if (p->maxThreadCount() < wanted)
        p->setMaxThreadCount(wanted);
    return p;
}

} // namespace imaging
