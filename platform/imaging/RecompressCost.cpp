#include "platform/imaging/RecompressCost.h"

#include "platform/imaging/ImageDecoder.h"
#include "platform/imaging/ImageFormat.h"
#include "platform/imaging/ImageLimits.h"
#include "platform/imaging/Recompressor.h"
#include "platform/imaging/codec/JpegDecompressor.h"
#include "platform/imaging/pixels/Orientation.h"

#include <algorithm>
#include <optional>

namespace imaging {

namespace {

// A decoded picture: 32 bits a pixel at most (kMaxImageBytes); its resampled or turned copy is
// 24 bits.
constexpr qint64 kPictureBytes = 4;
constexpr qint64 kCopyBytes = 3;
// libheif's own decoded image stays beside ours while it is copied out: HEIC photos peak at
// 6.6-7.8 bytes a pixel.
constexpr qint64 kHeifDecoderBytes = 4;
// What any photo takes beside the terms below: its buffers are mapped in pages of 2 MB
// (BufferPool.h), and its codec's tables and helper thread are its own. Measured at 4.5 MB.
constexpr qint64 kFixedBytes = 6'000'000;
// Rows on their way between the decoder and the encoder (the band ring, the decoder's rows,
// the encoder's bands), at three samples a pixel of the longer side.
constexpr qint64 kBandRows = 128;

qint64 area(QSize s)
{
    return qint64(s.width()) * s.height();
}

// Planes as the encoder takes them: luma and, for colour, two chroma planes of half size.
qint64 planeBytes(QSize s, bool grey)
{
    const qint64 chroma = qint64((s.width() + 1) / 2) * ((s.height() + 1) / 2);
    return area(s) + (grey ? 0 : 2 * chroma);
}

// What the encoder holds for a picture of `target` beyond its bands: the file it writes and,
// unless libjpeg codes the rows as they come (plain baseline), every coefficient until the
// picture is complete. libjpeg's own store takes two bytes a sample whatever the quality. Ours
// are packed (PackedCoefficients.h), so they grow with the quality: 0.3-0.5 bytes a pixel at
// 0.8, up to 0.8 at 0.95, and 3.2 when nearly every coefficient survives (137 bytes a block).
qint64 encoderBytes(QSize target, bool grey, const JpegSettings &s)
{
    struct Step {
        int quality;        // up to this libjpeg quality
        qint64 file;        // quarter bytes a pixel
        qint64 packed;
    };
    static constexpr Step steps[] = {{90, 1, 3}, {97, 2, 6}, {100, 6, 14}};
    const Step &step = *std::find_if(std::begin(steps), std::end(steps) - 1,
                                     [&](const Step &k) { return s.quality <= k.quality; });
    const qint64 pixels = area(target);
    qint64 bytes = pixels * step.file / 4;
    // A progressive file's AC scans are coded apart and copied into the file (AcScans.h): most of
    // the file is held twice at the end.
    if (s.chooseScans)
        bytes += pixels * step.file / 4;
    if (s.trellisLambda > 0 || s.chromaTrellisLambda > 0 || s.chooseScans)
        bytes += pixels * step.packed / 4;
    else if (s.optimizeCoding || s.progressive)
        bytes += 2 * planeBytes(target, grey);
    return bytes;
}

qint64 bandBytes(QSize target)
{
    return kBandRows * std::max(target.width(), target.height()) * 3;
}

// libjpeg keeps every coefficient of a file coded in several scans (progressive, or components
// in scans of their own) until the last scan is in: 128 bytes a block of each component, at
// full size whatever the scale it decodes at.
qint64 multiScanBytes(const jpeg_decompress_struct &info)
{
    if (!info.progressive_mode && info.comps_in_scan >= info.num_components)
        return 0;
    qint64 bytes = 0;
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info &ci = info.comp_info[c];
        const qint64 h = ci.h_samp_factor;
        const qint64 v = ci.v_samp_factor;
        bytes += (qint64(ci.width_in_blocks) + h - 1) / h * h * ((qint64(ci.height_in_blocks) + v - 1) / v * v)
               * qint64(sizeof(JBLOCK));
    }
    return bytes;
}

qint64 jpegCost(QByteArrayView source, double resize, const JpegSettings &settings)
{
    JpegDecompressor dec;
    if (!dec.readHeader(reinterpret_cast<const uint8_t *>(source.data()), size_t(source.size())))
        return 0;
    const QSize display = displaySize(dec.storedSize(), dec.orientation());
    const QSize target = scaledSize(display, resize);
    if (!affordable(display, source.size()) || target.isEmpty())
        return 0;
    const jpeg_decompress_struct &info = dec.info();
    bool grey = info.num_components == 1;
    qint64 bytes = kFixedBytes + source.size() + multiScanBytes(info) + bandBytes(target);
    switch (jpegRoute(dec, target)) {
    case JpegRoute::Failed:
        return 0;
    case JpegRoute::Bands:
        break;
    case JpegRoute::Strips:
        // Every strip is decoded before the first is encoded.
        bytes += planeBytes(target, grey);
        break;
    case JpegRoute::Planes:
        // The decoded planes at the decoder's scale, and the resampled ones beside them.
        for (int c = 0; c < info.num_components; ++c)
            bytes += area(componentSize(info.comp_info[c]));
        bytes += planeBytes(target, grey);
        break;
    case JpegRoute::Pixels:
        bytes += area(display) * kPictureBytes;
        if (target != display || dec.orientation() != 1)
            bytes += area(target) * kCopyBytes;   // resampled or turned
        grey = false;
        break;
    }
    return bytes + encoderBytes(target, grey, settings);
}

} // namespace

qint64 recompressCost(QByteArrayView source, const QString &path, double resize, const JpegSettings &settings)
{
    // As recompress() takes it.
    resize = std::min(resize, 1.0);
    const QByteArray head = QByteArray::fromRawData(source.data(), std::min<qsizetype>(source.size(), 4096));
    if (sniffFormat(head) == ImageFormat::Jpeg)
        return jpegCost(source, resize, settings);
    // Every other format decodes whole, upright, and is resampled from there.
    const std::optional<ImageHeader> header = readHeader(source, path);
    if (!header || exceedsLimits(header->size) || !affordable(header->size, source.size()))
        return 0;
    const QSize target = scaledSize(header->size, resize);
    if (target.isEmpty())
        return 0;
    const qint64 perPixel = kPictureBytes + (header->format == "heif" ? kHeifDecoderBytes : 0);
    const qint64 copy = target != header->size ? area(target) * kCopyBytes : 0;
    return kFixedBytes + source.size() + area(header->size) * perPixel + copy + bandBytes(target)
         + encoderBytes(target, false, settings);
}

} // namespace imaging
