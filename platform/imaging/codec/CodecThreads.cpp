#include "platform/imaging/codec/CodecThreads.h"

#include "platform/imaging/WorkThreads.h"

#include <QThreadPool>

namespace imaging {

namespace {
Q_GLOBAL_STATIC(QThreadPool, pool)
}

QThreadPool *codecThreads()
{
    QThreadPool *p = pool();
    // Every photo in flight may hand two pieces of work here at a time (the decoding half of a
    // streamed photo and the counting of its scan choice); none should queue.
    const int wanted = 2 * photosInFlight() + 1;
    if (p->maxThreadCount() < wanted)
        p->setMaxThreadCount(wanted);
    return p;
}

} // namespace imaging
