#include "platform/imaging/WorkThreads.h"

#include <QThreadPool>

namespace imaging {

namespace {
Q_GLOBAL_STATIC(QThreadPool, workPool)
}

QThreadPool *workThreads()
{
    return workPool();
}

} // namespace imaging

