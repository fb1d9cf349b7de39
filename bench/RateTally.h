#pragma once
// The rate bench's figures from its per-photo ratios: geometric means over photos and targets,
// the spread between photos, and paired comparisons of two encoders on the same photos, with a
// 95 % interval, so that a lever can be told from the noise of single scores.

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

namespace ratetally {

// log(bytes / cjpeg's bytes) at each target an encoder reached on one photo, by target quality.
using PhotoRatios = std::map<int, double>;

// Student's t at 97.5 % for `df` degrees of freedom.
inline double t975(int df)
{
    static const double table[] = {12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365, 2.306, 2.262, 2.228,
                                   2.201, 2.179, 2.160, 2.145, 2.131, 2.120, 2.110, 2.101, 2.093, 2.086,
                                   2.080, 2.074, 2.069, 2.064, 2.060, 2.056, 2.052, 2.048, 2.045, 2.042};
    return df < 1 ? 0 : df <= 30 ? table[df - 1] : 1.96;
}

struct Spread {
    int photos = 0;
    double mean = 0;        // exp of the mean log ratio
    double low = 0, high = 0;   // 95 % interval of that mean over photos
    double least = 0, most = 0; // the photos' own ratios
};

inline Spread spread(const std::vector<double> &logs)
{
    Spread s;
    s.photos = int(logs.size());
    if (logs.empty())
        return s;
    double sum = 0;
    for (double v : logs)
        sum += v;
    const double mean = sum / double(logs.size());
    double squares = 0;
    for (double v : logs)
        squares += (v - mean) * (v - mean);
    const double se = logs.size() > 1 ? std::sqrt(squares / double(logs.size() - 1) / double(logs.size())) : 0;
    const double half = t975(int(logs.size()) - 1) * se;
    s.mean = std::exp(mean);
    s.low = std::exp(mean - half);
    s.high = std::exp(mean + half);
    s.least = std::exp(*std::min_element(logs.begin(), logs.end()));
    s.most = std::exp(*std::max_element(logs.begin(), logs.end()));
    return s;
}

// Mean log ratio of one photo over `targets` (all the photo's when empty); none if any is missing.
inline std::optional<double> photoMean(const PhotoRatios &r, const std::vector<int> &targets)
{
    double sum = 0;
    int n = 0;
    if (targets.empty()) {
        for (const auto &[t, v] : r) {
            sum += v;
            ++n;
        }
    } else {
        for (int t : targets) {
            const auto it = r.find(t);
            if (it == r.end())
                return std::nullopt;
            sum += it->second;
            ++n;
        }
    }
    return n ? std::optional<double>(sum / n) : std::nullopt;
}

// The targets both encoders reached on a photo.
inline std::vector<int> common(const PhotoRatios &a, const PhotoRatios &b)
{
    std::vector<int> both;
    for (const auto &[t, v] : a)
        if (b.count(t))
            both.push_back(t);
    return both;
}

} // namespace ratetally
