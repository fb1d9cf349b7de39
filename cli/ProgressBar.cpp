/*
 * Redraws a single line in place by returning the cursor to its start; the destructor wipes
 * whatever is still drawn.
 */
#include "cli/ProgressBar.h"

#include <QByteArray>

#include <cstdio>
#include <unistd.h>

ProgressBar::ProgressBar(int total) : m_total(total), m_enabled(total > 0 && ::isatty(STDERR_FILENO) == 1) {}

ProgressBar::~ProgressBar()
{
    clear();
}

void ProgressBar::update(int done)
{
    if (!m_enabled)
        return;
    constexpr int width = 30;
    // Integer division rounds down: 7 of 20 gives 7 * 30 / 20 = 10 filled cells and 20 dots.
    const int filled = m_total > 0 ? done * width / m_total : width;
    std::fprintf(stderr, "\r[%s%s] %d/%d", QByteArray(filled, '#').constData(),
                 QByteArray(width - filled, '.').constData(), done, m_total);
    std::fflush(stderr);
    m_drawn = true;
}

void ProgressBar::clear()
{
    if (!m_enabled || !m_drawn)
        return;
    std::fprintf(stderr, "\r\033[K");
    std::fflush(stderr);
    m_drawn = false;
}
