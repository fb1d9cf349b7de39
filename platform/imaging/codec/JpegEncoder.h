#pragma once
// JPEG encoding with libjpeg into pooled memory, from interleaved pixels or from YCbCr planes.

#include "platform/imaging/codec/PackedCoefficients.h"
#include "platform/imaging/pixels/BufferPool.h"
#include "platform/imaging/pixels/Plane.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <csetjmp>
#include <memory>

#include <jpeglib.h>

namespace imaging {

class TrellisCoder;
class YCbCrBand;

struct JpegSettings {
    int quality = 80;               // libjpeg quality 1…100 (both tables)
    float chromaScale = 1;          // chroma steps over what libjpeg's quality gives them
    bool optimizeCoding = false;    // per-image Huffman tables
    bool progressive = false;
    // Rate-distortion choice of the AC coefficients (TrellisCoding.h), in squared quantiser
    // steps per bit, of luma and of chroma; 0 rounds. A lambda or chooseScans makes the
    // coefficients ours.
    float trellisLambda = 0;
    float chromaTrellisLambda = 0;
    // Code our coefficients sequentially or with progressive scans that split the spectrum
    // (EOB runs code many empty bands at once), whichever makes the smaller file (ScanChoice.h).
    bool chooseScans = false;
    QByteArray iccProfile;          // written as APP2 when not empty

    // libjpeg quality for a 0…1 quality: round(q × 100), clamped to 1…100.
    static int libjpegQuality(double quality);
    // What Pelorin writes.
    static JpegSettings shipped(double quality);
    // What plain cjpeg writes: baseline, standard tables, no Huffman optimisation.
    static JpegSettings plain(double quality);
};

struct EncodedJpeg {
    PooledBuffer buffer;
    size_t size = 0;
    [[nodiscard]] bool isNull() const { return size == 0; }
    [[nodiscard]] QByteArrayView bytes() const
    {
        return QByteArrayView(reinterpret_cast<const char *>(buffer.data()), qsizetype(size));
    }
};

class JpegEncoder {
public:
    enum class Input { Rgb, Grey, YCbCrPlanes, GreyPlanes };

    JpegEncoder();
    ~JpegEncoder();
    JpegEncoder(const JpegEncoder &) = delete;
    JpegEncoder &operator=(const JpegEncoder &) = delete;

    bool start(QSize size, Input input, const JpegSettings &settings);
    // Interleaved rows (RGB or grey).
    bool writeRows(JSAMPARRAY rows, int count);
    // Planes: one band of rawRowsPerCall() luma rows and the matching chroma rows.
    [[nodiscard]] int rawRowsPerCall() const;
    bool writeRaw(JSAMPIMAGE bands);
    bool finish();
    // Codes another compressor's coefficients (its sizes, sampling and quantisation tables) with
    // `scans` (none: sequential), instead of start() … finish(): with `tables` for each scan when
    // given, else with the Huffman tables libjpeg's optimisation gathers.
    bool codeCoefficients(const jpeg_compress_struct &model, const PackedCoefficients &coefficients,
                          const jpeg_scan_info *scans, int scanCount, const QByteArray &iccProfile,
                          const ScriptTables *tables = nullptr);
    // The same for the split progressive script (ScanChoice::splitScans) with its tables: libjpeg
    // codes the markers and the DC scans, AcScans.h the AC scans. The same file.
    bool codeSplitScans(const jpeg_compress_struct &model, const PackedCoefficients &coefficients,
                        const ScriptTables &tables, const QByteArray &iccProfile);
    // The finished file; empty after a failure.
    EncodedJpeg take();

    struct Destination {
        jpeg_destination_mgr pub;
        JpegEncoder *owner;
    };
    struct ErrorManager {
        jpeg_error_mgr pub;
        std::jmp_buf jump;
    };
    bool grow();

private:
    bool fail();
    bool takeBuffer(size_t guess);
    void scaleChromaTable(int quality, float scale);
    bool codePacked();
    bool writeBand();

    jpeg_compress_struct m_info {};
    ErrorManager m_err {};
    Destination m_dest {};
    PooledBuffer m_buffer;
    std::unique_ptr<TrellisCoder> m_trellis;
    std::unique_ptr<PackedCoefficients::Lending> m_lending;   // while coding packed coefficients
    std::unique_ptr<YCbCrBand> m_band;   // interleaved rows on their way to the coder
    QByteArray m_iccProfile;
    bool m_chooseScans = false;
    int m_rowsPerCall = 0;
    size_t m_used = 0;
    bool m_failed = false;
    bool m_finished = false;
};

// Whole interleaved image (RGB888 or Grayscale8). In the pictures library (JpegImageEncoding.cpp).
EncodedJpeg encodeImage(const QImage &image, const JpegSettings &settings);

// Planes in stored orientation (luma, then two chroma planes of half size, or one grey plane),
// written turned upright by `orientation`.
EncodedJpeg encodePlanes(const Plane *planes, int count, int orientation, const JpegSettings &settings);

} // namespace imaging
