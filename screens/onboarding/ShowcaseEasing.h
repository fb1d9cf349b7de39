#pragma once
// The easing curves the looping illustrations are written in, and their seeded randomness.
// Every value an illustration shows is a function of the loop time through these.

#include <cstdint>

namespace ShowcaseEasing {

constexpr double clamp01(double v)
{
    if (v <= 0)
        return 0;
    if (v > 1)
        return 1;
    return v;
}

// Always applied to a clamped value.
constexpr double smoothstep(double p)
{
    return p * p * (3 - 2 * p);
}

// 0 at 0, 1 at 1, overshooting above 1 in between (a pop).
constexpr double easeOutBack(double p)
{
    const double q = p - 1;
    return 1 + 2.7 * q * q * q + 1.7 * q * q;
}

} // namespace ShowcaseEasing

// A 64-bit linear congruential generator. A drawing makes a new one from a fixed seed each
// time it draws, so it looks the same on every frame without storing any points.
class SceneRandom
{
public:
    constexpr explicit SceneRandom(std::uint64_t seed) : m_state(seed) {}

    // A double in [0, 1).
    constexpr double next()
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return double(m_state >> 11) * (1.0 / 9007199254740992.0);
    }

private:
    std::uint64_t m_state;
};
