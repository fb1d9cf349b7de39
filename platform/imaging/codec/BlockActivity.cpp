#include "platform/imaging/codec/BlockActivity.h"

#include <algorithm>
#include <cstring>

#include <emmintrin.h>

namespace imaging {

float blockActivity(const JSAMPROW *rows, JDIMENSION x)
{
    // Per half of the block (rows 0-3, 4-7), the sums and squares of each pair of columns, four
    // 32-bit lanes a row; integers, so the order of the sums changes nothing.
    const __m128i zero = _mm_setzero_si128(), ones = _mm_set1_epi16(1);
    __m128i sum[2] = {zero, zero}, squares[2] = {zero, zero};
    for (int r = 0; r < 8; ++r) {
        long long bytes;
        std::memcpy(&bytes, rows[r] + x, sizeof bytes);
        const __m128i v = _mm_unpacklo_epi8(_mm_cvtsi64_si128(bytes), zero);
        sum[r >> 2] = _mm_add_epi32(sum[r >> 2], _mm_madd_epi16(v, ones));
        squares[r >> 2] = _mm_add_epi32(squares[r >> 2], _mm_madd_epi16(v, v));
    }
    float least = 1e30f;
    for (int h = 0; h < 2; ++h) {
        alignas(16) int s[4], q[4];
        _mm_store_si128(reinterpret_cast<__m128i *>(s), sum[h]);
        _mm_store_si128(reinterpret_cast<__m128i *>(q), squares[h]);
        for (int side = 0; side < 2; ++side) {
            const float n = float(s[2 * side] + s[2 * side + 1]);
            const float nn = float(q[2 * side] + q[2 * side + 1]);
            least = std::min(least, (nn - n * n / 16.0f) / 16.0f);
        }
    }
    return least;
}

} // namespace imaging
