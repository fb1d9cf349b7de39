/*
 * Reveals result tiles one by one with a single-shot timer that step() rearms after each look at
 * the model. The chain begins once both a model and the running flag are present, and ends when
 * the run is over and all tiles are shown. The settled flag is worked out again whenever the
 * model, its progress or the revealed count changes.
 */
#include "screens/compression/ResultsReveal.h"

#include <algorithm>
#include <cmath>

ResultsReveal::ResultsReveal(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ResultsReveal::step);
}

void ResultsReveal::setModel(CompressionModel *model)
{
    if (m_model == model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model)
        connect(m_model, &CompressionModel::progressChanged, this, &ResultsReveal::updateSettled);
    Q_EMIT modelChanged();
    updateSettled();
    // Applies the current flag again, so a model that arrives after running was turned on still
    // starts the reveal.
    setRunning(m_running);
}

void ResultsReveal::setReduceMotion(bool reduce)
{
    if (m_reduceMotion == reduce)
        return;
    m_reduceMotion = reduce;
    Q_EMIT reduceMotionChanged();
}

void ResultsReveal::setRunning(bool running)
{
    if (m_running != running) {
        m_running = running;
        Q_EMIT runningChanged();
    }
    if (!m_running) {
        m_timer.stop();
        return;
    }
    if (m_started || !m_model)
        return;
    m_started = true;
    // The count is fixed here, which keeps the pace even for the whole reveal.
    m_count = std::max(m_model->assetCount(), 1);
    m_timer.start(0);
}

double ResultsReveal::stepInterval(int count)
{
    // 5 photos would give 0.28 and are capped at 0.14 s; 50 photos give 0.028 s each.
    return std::min(1.4 / double(std::max(count, 1)), 0.14);
}

double ResultsReveal::fraction() const
{
    const int count = m_model ? m_model->assetCount() : 0;
    return double(m_revealed) / double(std::max(count, 1));
}

void ResultsReveal::step()
{
    if (!m_model || !m_running)
        return;
    const int total = m_model->assetCount();
    const int known = m_model->outcomeList()->count();
    // Returning without rearming the timer is what ends the chain.
    if (!m_model->isRunning() && m_revealed >= total)
        return;
    if (m_revealed < known) {
        if (m_reduceMotion) {
            setRevealed(known);
            // Looks again at once, either to pick up new outcomes or to finish.
            m_timer.start(0);
        } else {
            setRevealed(m_revealed + 1);
            Q_EMIT stepped(m_revealed);
            m_timer.start(int(std::lround(stepInterval(m_count) * 1000)));
        }
    } else {
        // The reveal has caught up with the run, so it checks for new outcomes every 30 ms.
        m_timer.start(30);
    }
}

void ResultsReveal::setRevealed(int revealed)
{
    if (m_revealed == revealed)
        return;
    m_revealed = revealed;
    Q_EMIT revealedChanged();
    updateSettled();
}

void ResultsReveal::updateSettled()
{
    const bool settled = m_model && !m_model->isRunning() && m_revealed >= m_model->assetCount();
    if (settled == m_settled)
        return;
    m_settled = settled;
    Q_EMIT settledChanged();
}

#include "moc_ResultsReveal.cpp"
