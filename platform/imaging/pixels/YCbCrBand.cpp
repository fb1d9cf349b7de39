/*
 * Collects picture rows into a band of luma and full-size chroma, then halves the chroma once the
 * band is complete. After allocate, the caller adds rows until addRow returns true, or ends a
 * short last band with completeWithLastRow, then reads the planes and calls clear. The row
 * pointers set in allocate stay valid from band to band, as clear resets only the fill count.
 */
#include "platform/imaging/pixels/YCbCrBand.h"

#include <cstring>

namespace imaging {

bool YCbCrBand::allocate(int width, int rows, bool grey)
{
    m_width = width;
    m_rows = rows;
    m_grey = grey;
    // Rounds up to a multiple of the band's height: 100 pixels with 16 rows become 112.
    m_paddedWidth = (width + rows - 1) / rows * rows;
    if (!m_luma.allocate(m_paddedWidth, rows))
        return false;
    for (int r = 0; r < rows; ++r)
        m_rowPointers[0][r] = m_luma.row(r);
    if (!grey) {
        for (int c = 0; c < 2; ++c) {
            if (!m_fullChroma[c].allocate(m_paddedWidth, rows) || !m_chroma[c].allocate(m_paddedWidth / 2, rows / 2))
                return false;
            for (int r = 0; r < rows / 2; ++r)
                m_rowPointers[c + 1][r] = m_chroma[c].row(r);
        }
    }
    m_filled = 0;
    return true;
}

bool YCbCrBand::addRow(const uint8_t *pixels)
{
    uint8_t *y = m_luma.row(m_filled);
    if (m_grey) {
        std::memcpy(y, pixels, size_t(m_width));
    } else {
        uint8_t *cb = m_fullChroma[0].row(m_filled);
        uint8_t *cr = m_fullChroma[1].row(m_filled);
        // JFIF's conversion in 16-bit fixed point, rounded as libjpeg rounds it.
        for (int x = 0; x < m_width; ++x, pixels += 3) {
            const int r = pixels[0], g = pixels[1], b = pixels[2];
            y[x] = uint8_t((19595 * r + 38470 * g + 7471 * b + 32768) >> 16);
            // The weights sum to zero, so greys give 128. Adding 32767 rather than 32768 keeps
            // pure blue at 255; one more would reach 256 and wrap to 0.
            cb[x] = uint8_t((-11059 * r - 21709 * g + 32768 * b + (128 << 16) + 32767) >> 16);
            cr[x] = uint8_t((32768 * r - 27439 * g - 5329 * b + (128 << 16) + 32767) >> 16);
        }
        for (int x = m_width; x < m_paddedWidth; ++x) {
            cb[x] = cb[m_width - 1];
            cr[x] = cr[m_width - 1];
        }
    }
    std::memset(y + m_width, y[m_width - 1], size_t(m_paddedWidth - m_width));
    if (++m_filled < m_rows)
        return false;
    if (!m_grey)
        downsampleChroma();
    return true;
}

void YCbCrBand::completeWithLastRow()
{
    // Needs at least one row in the band, since that row is the one copied.
    const int last = m_filled - 1;
    for (; m_filled < m_rows; ++m_filled) {
        std::memcpy(m_luma.row(m_filled), m_luma.row(last), size_t(m_paddedWidth));
        if (!m_grey)
            for (auto &full : m_fullChroma)
                std::memcpy(full.row(m_filled), full.row(last), size_t(m_paddedWidth));
    }
    if (!m_grey)
        downsampleChroma();
}

void YCbCrBand::downsampleChroma()
{
    for (int c = 0; c < 2; ++c)
        halve(m_fullChroma[c], m_chroma[c]);
}

} // namespace imaging
