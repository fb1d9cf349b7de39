#pragma once
// One libjpeg decompression with its error handling: every libjpeg error or damaging warning
// comes back as `false` from the method that hit it, never as a jump across C++ frames.

#include "platform/imaging/ImageDecoder.h"
#include "platform/imaging/pixels/Plane.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace imaging {

// A component's size in samples as the decoder delivers it (after DCT scaling).
inline QSize componentSize(const jpeg_component_info &ci)
{
    return QSize(int(ci.downsampled_width), int(ci.downsampled_height));
}

class JpegDecompressor {
public:
    JpegDecompressor();
    ~JpegDecompressor();
    JpegDecompressor(const JpegDecompressor &) = delete;
    JpegDecompressor &operator=(const JpegDecompressor &) = delete;

    // Reads markers up to the first scan; `data` must outlive this object.
    bool readHeader(const uint8_t *data, size_t size);
    bool readHeader(FILE *file);

    [[nodiscard]] DecodeFailure failure() const { return m_failure; }
    [[nodiscard]] QSize storedSize() const;
    [[nodiscard]] int orientation() const { return m_orientation; }
    [[nodiscard]] QByteArray iccProfile();

    // Whether the samples are YCbCr or grey that can travel as planes without colour conversion.
    [[nodiscard]] bool hasPlanes() const;

    // Picks the smallest DCT scale (1, 1/2, 1/4, 1/8) whose output still covers `atLeast`
    // (in stored orientation); returns that output size.
    QSize scaleToCover(QSize atLeast);
    // The same among every scale libjpeg offers (1/8, 2/8, … 8/8), as `djpeg -scale` does: the
    // closest fit for pictures shown on screen.
    QSize scaleToCoverInEighths(QSize atLeast);

    enum class Pixels {
        Packed,       // RGB888, or Grayscale8 for grey sources
        Screen32,     // RGB32: what the scene graph uploads without converting, drawn opaque
    };
    // Whole picture, in stored orientation; into `out` itself when it already has the output's
    // size and format. In the pictures library (JpegImageDecoding.cpp).
    bool decodeImage(QImage &out, Pixels pixels = Pixels::Packed);

    // All planes, in stored orientation. Chroma that DCT scaling returns at luma resolution is
    // halved band by band when `halveFullChroma` is set, so the full-size chroma never exists.
    bool decodePlanes(Plane *planes, int &count, bool halveFullChroma);

    // Settles the raw output layout for the chosen scale without starting, so the caller can
    // see each component's size (info().comp_info) first.
    bool prepareRaw();

    // Row-band streaming of the raw planes: start, then one iMCU row per call.
    bool startRaw();
    [[nodiscard]] int rawRowsPerCall() const;
    bool readRaw(JSAMPIMAGE bands);
    [[nodiscard]] bool rawFinished() const;
    bool finish();

    jpeg_decompress_struct &info() { return m_info; }

    struct ErrorManager {
        jpeg_error_mgr pub;
        std::jmp_buf jump;
        DecodeFailure failure;
    };
    struct ProgressManager {
        jpeg_progress_mgr pub;
        ErrorManager *err;
    };

private:
    bool afterHeader();
    bool fail();

    jpeg_decompress_struct m_info {};
    ErrorManager m_err {};
    ProgressManager m_progress {};
    DecodeFailure m_failure = DecodeFailure::None;
    int m_orientation = 1;
    bool m_started = false;
    Plane m_strips[3];
};

} // namespace imaging
