#pragma once
// For tests that check an answer never comes: instead of waiting a while, wait until the pools
// that do the work are idle and every answer they posted to this thread has been delivered.
// Delivering an answer may start more work, so this goes on until nothing is left either way.

#include <QCoreApplication>
#include <QThreadPool>
#include <initializer_list>

inline bool settleBackgroundWork(std::initializer_list<QThreadPool *> pools, int maxRounds = 1000)
{
    for (int round = 0; round < maxRounds; ++round) {
        for (QThreadPool *pool : pools)
            pool->waitForDone();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        bool idle = true;
        for (QThreadPool *pool : pools)
            idle = idle && pool->activeThreadCount() == 0;
        if (idle)
            return true;
    }
    return false;
}
