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
    // Every photo in flight may hand one piece of work here at a time; none should queue.
    const int wanted = photosInFlight() + 1;
    if (p->maxThreadCount() < wanted)
        p->setMaxThreadCount(wanted);
    return p;
}

} // namespace imaging
