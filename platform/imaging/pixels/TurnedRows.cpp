/*
 * Copies a band of display rows out of a stored plane by following a PlaneWalk's offset and steps,
 * so the whole picture need not be turned first. Unturned rows are copied or mirrored one by one;
 * quarter turns go through 16 x 16 tiles where SSE2 is available, with single bytes for the rest.
 * The band is then padded to the right and downwards from its last real samples.
 */
#include "platform/imaging/pixels/TurnedRows.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace imaging {

namespace {

#ifdef __SSE2__
// Transposes 16 x 16 bytes: v[i] byte j becomes v[j] byte i.
inline void transpose16(__m128i v[16])
{
    // Each stage interleaves units twice as wide as the last, 1, 2, 4, then 8 bytes, alternating
    // between v and t. The columns end up in v in the order lane() gives.
    __m128i t[16];
    for (int i = 0; i < 8; ++i) {
        t[2 * i] = _mm_unpacklo_epi8(v[2 * i], v[2 * i + 1]);
        t[2 * i + 1] = _mm_unpackhi_epi8(v[2 * i], v[2 * i + 1]);
    }
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 2; ++k) {
            v[4 * i + k] = _mm_unpacklo_epi16(t[4 * i + k], t[4 * i + k + 2]);
            v[4 * i + k + 2] = _mm_unpackhi_epi16(t[4 * i + k], t[4 * i + k + 2]);
        }
    }
    for (int i = 0; i < 2; ++i) {
        for (int k = 0; k < 4; ++k) {
            t[8 * i + k] = _mm_unpacklo_epi32(v[8 * i + k], v[8 * i + k + 4]);
            t[8 * i + k + 4] = _mm_unpackhi_epi32(v[8 * i + k], v[8 * i + k + 4]);
        }
    }
    for (int k = 0; k < 8; ++k) {
        v[k] = _mm_unpacklo_epi64(t[k], t[k + 8]);
        v[k + 8] = _mm_unpackhi_epi64(t[k], t[k + 8]);
    }
}
#endif

// The four unpack stages leave byte column j in vector j with its four bits reversed.
constexpr int lane(int j)
{
    // Column 1 is in vector 8, and column 3 in vector 12.
    return (j & 1) << 3 | (j & 2) << 1 | (j & 4) >> 1 | (j & 8) >> 3;
}

} // namespace

void gatherTurnedRows(const Plane &src, const PlaneWalk &walk, int y, int rows, int width, int paddedWidth,
                      uint8_t *const *out)
{
    const int height = walk.turned ? src.width : src.height;
    // Rows the picture really has: at height 100, y 96 and 8 rows give 4, and the other 4 are
    // filled in at the end.
    const int real = std::clamp(height - y, 0, rows);
    const uint8_t *origin = src.data + walk.origin;
    if (!walk.turned) {
        for (int r = 0; r < real; ++r) {
            const uint8_t *base = origin + qint64(y + r) * walk.stepY;
            if (walk.stepX == 1) {
                std::memcpy(out[r], base, size_t(width));
            } else {
                // Without a quarter turn stepX is 1 or -1, so this is the mirrored case.
                for (int x = 0; x < width; ++x)
                    out[r][x] = base[-x];
            }
        }
    } else {
        int x0 = 0;
#ifdef __SSE2__
        // A display row steps across stored rows; 16 display rows are 16 adjacent samples of
        // one stored row, read forwards or backwards.
        const bool forwards = walk.stepY == 1;
        const int tiledRows = real / 16 * 16;
        for (; x0 + 16 <= width && tiledRows > 0; x0 += 16) {
            for (int r0 = 0; r0 < tiledRows; r0 += 16) {
                __m128i v[16];
                for (int i = 0; i < 16; ++i) {
                    const uint8_t *p = origin + qint64(x0 + i) * walk.stepX + qint64(y + r0) * walk.stepY;
                    // Backwards, p is the tile's first display row and has the highest address, so
                    // the load starts 15 bytes lower and row r0 + 15 - j comes from byte j.
                    v[i] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(forwards ? p : p - 15));
                }
                transpose16(v);
                for (int j = 0; j < 16; ++j) {
                    const int r = forwards ? r0 + j : r0 + 15 - j;
                    _mm_storeu_si128(reinterpret_cast<__m128i *>(out[r] + x0), v[lane(j)]);
                }
            }
            // Rows below the last full tile must be done here, as the loop after this starts at
            // x0: 40 real rows make 32 tiled and 8 single.
            for (int r = tiledRows; r < real; ++r) {
                const uint8_t *base = origin + qint64(y + r) * walk.stepY;
                for (int x = x0; x < x0 + 16; ++x)
                    out[r][x] = base[qint64(x) * walk.stepX];
            }
        }
#endif
        for (int r = 0; r < real; ++r) {
            const uint8_t *base = origin + qint64(y + r) * walk.stepY;
            for (int x = x0; x < width; ++x)
                out[r][x] = base[qint64(x) * walk.stepX];
        }
    }
    // Needs width of at least 1 and paddedWidth no smaller than width.
    for (int r = 0; r < real; ++r)
        std::memset(out[r] + width, out[r][width - 1], size_t(paddedWidth - width));
    // Runs after the right padding, so the repeated rows carry it along.
    for (int r = std::max(real, 1); r < rows; ++r)
        std::memcpy(out[r], out[r - 1], size_t(paddedWidth));
}

} // namespace imaging
