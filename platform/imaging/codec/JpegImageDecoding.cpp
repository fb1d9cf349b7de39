// Decoding into a QImage: the pictures library's part of the JPEG decompressor.

#include "platform/imaging/codec/JpegDecompressor.h"

#include <QImage>
#include <QSysInfo>

namespace imaging {

bool JpegDecompressor::decodeImage(QImage &out, Pixels pixels)
{
    if (setjmp(m_err.jump))
        return fail();
    const bool screen = pixels == Pixels::Screen32;
    const bool grey = m_info.jpeg_color_space == JCS_GRAYSCALE && !screen;
    const bool cmyk = m_info.jpeg_color_space == JCS_CMYK || m_info.jpeg_color_space == JCS_YCCK;
    // BGRA in memory is Qt's 32-bit layout on little-endian machines, ARGB on big-endian ones;
    // libjpeg-turbo writes the unused byte as 0xFF, as RGB32 wants.
    const J_COLOR_SPACE screenSpace = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    m_info.out_color_space = grey ? JCS_GRAYSCALE : (cmyk ? JCS_CMYK : (screen ? screenSpace : JCS_EXT_RGB));
    jpeg_start_decompress(&m_info);
    m_started = true;
    const int w = int(m_info.output_width);
    const int h = int(m_info.output_height);
    const QImage::Format format = screen ? QImage::Format_RGB32
                                         : (grey ? QImage::Format_Grayscale8 : (cmyk ? QImage::Format_RGB32 : QImage::Format_RGB888));
    // A caller may hand in the buffer to decode into (one on large pages, say).
    if (out.size() != QSize(w, h) || out.format() != format)
        out = QImage(w, h, format);
    if (out.isNull()) {
        m_err.failure = DecodeFailure::TooLarge;
        return fail();
    }
    // Adobe writes CMYK inverted (0 = full ink) and says so with its APP14 marker.
    const bool inverted = m_info.saw_Adobe_marker;
    while (m_info.output_scanline < m_info.output_height) {
        const int y = int(m_info.output_scanline);
        JSAMPROW row = out.scanLine(y);
        jpeg_read_scanlines(&m_info, &row, 1);
        if (cmyk) {
            // CMYK rows are as wide as RGB32 rows, so convert in place.
            auto *px = reinterpret_cast<QRgb *>(row);
            const uint8_t *s = row;
            for (int x = 0; x < w; ++x, s += 4) {
                int c = s[0], m = s[1], yy = s[2], k = s[3];
                if (!inverted) {
                    c = 255 - c;
                    m = 255 - m;
                    yy = 255 - yy;
                    k = 255 - k;
                }
                px[x] = qRgb(c * k / 255, m * k / 255, yy * k / 255);
            }
        }
    }
    jpeg_finish_decompress(&m_info);
    m_started = false;
    if (cmyk && !screen)
        out = std::move(out).convertToFormat(QImage::Format_RGB888);
    return true;
}

} // namespace imaging
