#pragma once
// Which of the newest photos the onboarding demo tries, and which attempt it keeps: the
// largest files first, and the one that shrinks most (at least by a fifth) wins.

#include <QList>
#include <QtGlobal>
#include <optional>

namespace DemoCandidates {

// More pixels than a phone camera's largest photos: decoding one would cost too much memory.
inline constexpr qint64 maxPixels = 25'000'000;
inline constexpr int maxCandidates = 4;
inline constexpr double minimumSavings = 0.2;

struct SizedPhoto
{
    qint64 size = 0;     // bytes of the original file; 0 when not on this device
    int pixelWidth = 0;
    int pixelHeight = 0;
};

// Positions in `photos` (newest first) to try, largest file first; equal sizes keep their order.
[[nodiscard]] QList<int> choose(const QList<SizedPhoto> &photos);

// The best attempt so far: a later attempt replaces it only when it saves strictly more.
class BestSavings
{
public:
    // Returns whether this attempt became the best one.
    bool offer(int candidate, qint64 originalBytes, qint64 jpegBytes);

    [[nodiscard]] std::optional<int> best() const { return m_best; }
    [[nodiscard]] double savings() const { return m_savings; }
    // Worth showing: the best attempt saves at least minimumSavings.
    [[nodiscard]] bool isWorthShowing() const { return m_best && m_savings >= minimumSavings; }

private:
    std::optional<int> m_best;
    double m_savings = 0.0;
};

}
