#include "platform/imaging/codec/BlockActivity.h"

#include <algorithm>

namespace imaging {

float blockActivity(const JSAMPROW *rows, JDIMENSION x)
{
    int sum[4] = {}, squares[4] = {};
    for (int r = 0; r < 8; ++r) {
        const JSAMPLE *p = rows[r] + x;
        for (int c = 0; c < 8; ++c) {
            const int q = (r >> 2) * 2 + (c >> 2);
            sum[q] += p[c];
            squares[q] += int(p[c]) * p[c];
        }
    }
    float least = 1e30f;
    for (int q = 0; q < 4; ++q)
        least = std::min(least, (float(squares[q]) - float(sum[q]) * float(sum[q]) / 16.0f) / 16.0f);
    return least;
}

} // namespace imaging
