#pragma once
// Interleaved rows gathered into one band of JPEG's YCbCr planes: JFIF's conversion, chroma
// averaged over 2 x 2 pixels, edges copied out to whole blocks. For encoders that take planes.

#include "platform/imaging/pixels/Plane.h"

namespace imaging {

class YCbCrBand {
public:
    // Bands of `rows` rows (16 for colour, 8 for grey) of pictures `width` pixels wide.
    bool allocate(int width, int rows, bool grey);
    // Adds one RGB (or grey) row; true once the band is full.
    bool addRow(const uint8_t *pixels);
    [[nodiscard]] bool isEmpty() const { return m_filled == 0; }
    // Fills the rest of the band with the last row, as a picture's bottom edge is extended.
    void completeWithLastRow();
    // The band's planes (luma, then half-size Cb and Cr), and a fresh band after.
    uint8_t **rows(int component) { return m_rowPointers[component]; }
    void clear() { m_filled = 0; }

private:
    void downsampleChroma();

    Plane m_luma, m_fullChroma[2], m_chroma[2];
    uint8_t *m_rowPointers[3][16] {};
    int m_width = 0;
    int m_paddedWidth = 0;
    int m_rows = 0;
    int m_filled = 0;
    bool m_grey = false;
};

} // namespace imaging
