#include "platform/imaging/WorkThreads.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace imaging {

QThreadPool *workThreads()
{
    // Emptied and waited for while the application object still exists, not by a static
    // destructor at exit: a photo still being scaled then needs Qt's painting code, which the
    // application's end has already taken down (a crash at the end of a test program).
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool;
        qAddPostRoutine([] {
            pool->clear();
            pool->waitForDone();
        });
        return p;
    }();
    return pool;
}

} // namespace imaging
