/*
 * Narrows a list of photos to the few worth compressing and keeps track of the attempt with the
 * highest saved fraction. choose() answers positions in its input, not photos.
 */
#include "screens/onboarding/DemoCandidates.h"

#include <algorithm>

QList<int> DemoCandidates::choose(const QList<SizedPhoto> &photos)
{
    QList<int> positions;
    for (int i = 0; i < photos.size(); ++i) {
        const auto &photo = photos.at(i);
        // Widened before multiplying, since the product of two ints could overflow.
        const qint64 pixels = qint64(photo.pixelWidth) * qint64(photo.pixelHeight);
        if (photo.size > 0 && pixels <= maxPixels)
            positions.append(i);
    }
    std::stable_sort(positions.begin(), positions.end(), [&](int a, int b) {
        return photos.at(a).size > photos.at(b).size;
    });
    if (positions.size() > maxCandidates)
        positions.resize(maxCandidates);
    return positions;
}

bool DemoCandidates::BestSavings::offer(int candidate, qint64 originalBytes, qint64 jpegBytes)
{
    if (originalBytes <= 0)
        return false;
    const double savings = 1.0 - double(jpegBytes) / double(originalBytes);
    // 1000 bytes down to 700 saves 0.3; a first attempt that grows is refused.
    const bool better = m_best ? savings > m_savings : savings > 0.0;
    if (better) {
        m_best = candidate;
        m_savings = savings;
    }
    return better;
}
