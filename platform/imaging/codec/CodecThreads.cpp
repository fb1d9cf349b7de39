/*
 * Creates one process-wide thread pool on first use and hands it out.
 */
#include "platform/imaging/codec/CodecThreads.h"

#include <QThreadPool>

namespace imaging {

namespace {
Q_GLOBAL_STATIC(QThreadPool, pool)
}

QThreadPool *codecThreads()
{
    return pool();
}

} // namespace imaging
