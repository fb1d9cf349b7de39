#include "platform/imaging/codec/PerceptualTables.h"

#include <algorithm>
#include <cmath>



namespace imaging {

namespace {

// libjpeg's standard luma steps at quality 50, natural order.
constexpr unsigned int standardLuma[64] = {
    16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55,
    14, 13, 16, 24, 40, 57, 69, 56, 14, 17, 22, 29, 51, 87, 80, 62,
    18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99,
};

// The luminance threshold of a DCT basis function: a parabola in log spatial frequency around
// the most sensitive frequency, raised for oblique patterns, over the basis function's gain.
double threshold(int u, int v, double pixelsPerDegree)
{
    constexpr double minFrequency = 3.1;   // cycles per degree where the eye is most sensitive
    constexpr double curvature = 1.34;     // of the parabola, per log10 squared
    constexpr double oblique = 0.7;        // sensitivity left for diagonal patterns
    const double fx = u * pixelsPerDegree / 16.0, fy = v * pixelsPerDegree / 16.0;
    auto at = [&](double x, double y) {
        const double f = std::hypot(x, y);
        const double sinTheta = f > 0 ? 2 * x * y / (f * f) : 0;
        const double obliqueGain = oblique + (1 - oblique) * (1 - sinTheta * sinTheta);
        const double l = std::log10(f) - std::log10(minFrequency);
        return std::pow(10.0, curvature * l * l) / obliqueGain;
    };
    // DC has no frequency: it is held to the lower of the two first AC thresholds.
    double t = (u == 0 && v == 0) ? std::min(at(pixelsPerDegree / 16.0, 0), at(0, pixelsPerDegree / 16.0)) : at(fx, fy);
    const double gain = (u == 0 ? std::sqrt(0.125) : 0.5) * (v == 0 ? std::sqrt(0.125) : 0.5);
    return t / gain;
}

} // namespace

std::array<unsigned int, 64> perceptualLumaSteps(int quality, const VisibilityModel &model)
{
    quality = std::clamp(quality, 1, 100);
    const double libjpegScale = (quality < 50 ? 5000.0 / quality : 200.0 - 2.0 * quality) / 100.0;
    double shape[64], logMean = 0, logStandard = 0;
    for (int i = 0; i < 64; ++i) {
        shape[i] = std::pow(threshold(i % 8, i / 8, model.pixelsPerDegree), model.flatness);
        logMean += std::log(shape[i]) / 64;
        logStandard += std::log(double(standardLuma[i])) / 64;
    }
    std::array<unsigned int, 64> steps {};
    const double norm = std::exp(logStandard - logMean) * model.scale * libjpegScale;
    for (int i = 0; i < 64; ++i)
        steps[i] = unsigned(std::clamp(std::lround(shape[i] * norm), 1L, 255L));
    return steps;
}

} // namespace imaging
