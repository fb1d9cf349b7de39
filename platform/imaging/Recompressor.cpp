/*
 * Turns one photo's bytes into a JPEG, choosing how much of the picture must be held at once.
 * recompress() sniffs the format: JPEGs have their header read, their target size computed and
 * their route picked by jpegRoute(), while other known formats go straight to the pixel codecs.
 * The JPEG routes share one decompressor, so the order matters: header first, then jpegRoute(),
 * which sets its scale, then decoding. Failures come back as flags in RecompressResult.
 */
#include "platform/imaging/Recompressor.h"

#include "platform/imaging/ImageFormat.h"
#include "platform/imaging/PixelCodecs.h"
#include "platform/imaging/codec/BandStream.h"
#include "platform/imaging/codec/JpegDecompressor.h"
#include "platform/imaging/codec/TurnedEncoding.h"
#include "platform/imaging/pixels/Orientation.h"
#include "platform/imaging/pixels/Plane.h"

#include <cmath>

namespace imaging {

namespace {

// Hands on the source bytes, not a half-used decompressor, so a JPEG sent here is read again from
// its start.
RecompressResult throughPixels(QByteArrayView source, double resize, JpegSettings settings)
{
    const PixelCodecs *codecs = pixelCodecs();
    if (!codecs)
        return recompressFailure(DecodeFailure::Unsupported);
    return codecs->recompress(source, resize, std::move(settings));
}

// `target` is upright, but the planes stay as stored and the encoder is given the orientation. A
// quarter-turned photo with a 3000x2000 target is therefore scaled to 2000x3000 luma and 1000x1500
// chroma.
RecompressResult scalePlanes(JpegDecompressor &dec, QSize target, int orientation, const JpegSettings &settings)
{
    const QSize stored = swapsAxes(orientation) ? target.transposed() : target;
    dec.scaleToCover(stored);
    Plane decoded[3];
    int count = 0;
    if (!dec.decodePlanes(decoded, count, true))
        return recompressFailure(dec.failure());
    Plane planes[3];
    for (int c = 0; c < count; ++c) {
        const QSize want = c == 0 ? stored : QSize((stored.width() + 1) / 2, (stored.height() + 1) / 2);
        if (decoded[c].size() == want) {
            planes[c] = std::move(decoded[c]);
            continue;
        }
        // DCT-scaled decoding returns chroma at luma resolution; halving it first is both the
        // exact 4:2:0 subsampling and a much smaller input for any further resampling.
        const QSize half((decoded[c].width + 1) / 2, (decoded[c].height + 1) / 2);
        // Halving must not undershoot the wanted size. With 750x500 wanted, 1600x1200 chroma is
        // halved to 800x600 and then resampled; 1000x700 would drop to 500x350, so it is resampled
        // directly.
        if (c > 0 && half.width() >= want.width() && half.height() >= want.height()) {
            Plane halved;
            if (!halved.allocate(half.width(), half.height()))
                return recompressFailure(DecodeFailure::TooLarge);
            halve(decoded[c], halved);
            decoded[c] = std::move(halved);
            if (decoded[c].size() == want) {
                planes[c] = std::move(decoded[c]);
                continue;
            }
        }
        if (!planes[c].allocate(want.width(), want.height()))
            return recompressFailure(DecodeFailure::TooLarge);
        resample(decoded[c], planes[c]);
        decoded[c] = Plane();   // back to the pool before the next plane is made
    }
    return recompressed(encodePlanes(planes, count, orientation, settings), target);
}

RecompressResult recompressJpeg(QByteArrayView source, double resize, JpegSettings settings)
{
    JpegDecompressor dec;
    if (!dec.readHeader(reinterpret_cast<const uint8_t *>(source.data()), size_t(source.size())))
        return recompressFailure(dec.failure());
    const int orientation = dec.orientation();
    const QSize display = displaySize(dec.storedSize(), orientation);
    const QSize target = scaledSize(display, resize);
    if (target.isEmpty())
        return emptyTargetResult();
    const bool grey = dec.info().num_components == 1;
    // Set before the routes part, because each of them encodes with these settings.
    settings.iccProfile = outputProfile(dec.iccProfile(), grey && dec.hasPlanes());
    const JpegRoute route = jpegRoute(dec, target);
    if (route == JpegRoute::Failed)
        return recompressFailure(dec.failure());
    if (route == JpegRoute::Pixels)
        return throughPixels(source, resize, std::move(settings));
    if (route == JpegRoute::Planes)
        return scalePlanes(dec, target, orientation, settings);
    // Tells a decoder failure from an encoder one: a null JPEG with this still false is reported
    // as encodeFailed.
    bool decodeFailed = false;
    EncodedJpeg jpeg = route == JpegRoute::Bands ? streamBands(dec, target, settings, decodeFailed)
                                                 : encodeTurned(dec, orientation, settings, decodeFailed);
    if (decodeFailed)
        return recompressFailure(dec.failure());
    return recompressed(std::move(jpeg), target);
}

} // namespace

JpegRoute jpegRoute(JpegDecompressor &dec, QSize target)
{
    // CMYK, YCCK and RGB-coded JPEGs go through RGB pixels.
    if (!dec.hasPlanes())
        return JpegRoute::Pixels;
    // Upright photos stream band by band; quarter-turned ones go strip by strip. Both need the
    // decoder's planes to be the encoder's as they are, else they are resampled.
    const int orientation = dec.orientation();
    const QSize stored = swapsAxes(orientation) ? target.transposed() : target;
    dec.scaleToCover(stored);
    if (!dec.prepareRaw())
        return JpegRoute::Failed;
    // Both checks look at the decoder as scaled and prepared above, so they cannot move ahead of
    // prepareRaw().
    if (orientation == 1 && canStreamBands(dec, target))
        return JpegRoute::Bands;
    if (swapsAxes(orientation) && canEncodeTurned(dec, stored))
        return JpegRoute::Strips;
    // Half turns and mirrored photos that keep their axes also end here, even at full size;
    // scalePlanes() then moves planes that already fit instead of resampling them.
    return JpegRoute::Planes;
}

QByteArray outputProfile(const QByteArray &icc, bool grey)
{
    // An ICC header takes 128 bytes, with the colour space signature at bytes 16 to 19, padded
    // with a space for RGB. Anything shorter, including no profile, gives an empty result.
    if (icc.size() < 128)
        return {};
    const QByteArray space = icc.mid(16, 4);
    return space == (grey ? QByteArrayView("GRAY") : QByteArrayView("RGB ")) ? icc : QByteArray();
}

RecompressResult recompressFailure(DecodeFailure failure)
{
    RecompressResult r;
    r.failure = failure == DecodeFailure::None ? DecodeFailure::Damaged : failure;
    return r;
}

RecompressResult emptyTargetResult()
{
    RecompressResult r;
    r.emptyTarget = true;
    return r;
}

RecompressResult recompressed(EncodedJpeg jpeg, QSize size)
{
    RecompressResult r;
    // Must be read before the move below empties `jpeg`.
    r.encodeFailed = jpeg.isNull();
    r.jpeg = std::move(jpeg);
    r.outputSize = size;
    return r;
}

QSize scaledSize(QSize display, double resize)
{
    if (resize == 1.0)
        return display;
    // Written as a negation so that NaN fails it too. The 0x0 result counts as empty, which
    // callers report as emptyTarget.
    if (!(resize > 0.0) || !std::isfinite(resize))
        return QSize(0, 0);
    // 4032x3024 at 0.33 gives 1330.56 by 997.92, so 1330x997.
    return QSize(int(std::trunc(resize * display.width())), int(std::trunc(resize * display.height())));
}

RecompressResult recompress(QByteArrayView source, double resize, JpegSettings settings)
{
    // Enlarging is outside what the engine offers; treat anything above 1 as 1.
    if (resize > 1.0)
        resize = 1.0;
    settings.iccProfile.clear();
    const ImageFormat format = sniffFormat(QByteArray::fromRawData(source.data(), qMin<qsizetype>(source.size(), 4096)));
    if (format == ImageFormat::Unknown)
        return recompressFailure(DecodeFailure::NotAnImage);
    if (format == ImageFormat::Jpeg)
        return recompressJpeg(source, resize, std::move(settings));
    return throughPixels(source, resize, std::move(settings));
}

} // namespace imaging
