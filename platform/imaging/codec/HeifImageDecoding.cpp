// Decoding HEIF into a QImage: the pictures library's part of the HEIF decoder.

#include "platform/imaging/codec/HeifDecoder.h"
#include "platform/imaging/codec/heif/HeifModuleLoader.h"

#include <QImage>

namespace imaging::heif {

namespace {

// Only asked once OK is ruled out; every status but TOO_LARGE becomes Damaged.
DecodeFailure failureOf(PelorinHeifStatus status)
{
    return status == PELORIN_HEIF_TOO_LARGE ? DecodeFailure::TooLarge : DecodeFailure::Damaged;
}

// Expects four bytes a pixel with alpha last and colour not premultiplied. Each channel is mixed
// with white and rounded: value 100 at alpha 128 gives (12800 + 32385 + 127) / 255 = 177, and
// alpha 0 gives 255 whatever the colour. The result is null when the image could not be allocated.
QImage flattenedOntoWhite(const PelorinHeifPicture &picture)
{
    QImage out(picture.width, picture.height, QImage::Format_RGB888);
    if (out.isNull())
        return out;
    for (int y = 0; y < picture.height; ++y) {
        // Widened before multiplying, so the offset of a late row in a large picture does not
        // overflow int.
        const uint8_t *s = picture.pixels + qsizetype(y) * picture.stride;
        uint8_t *d = out.scanLine(y);
        for (int x = 0; x < picture.width; ++x, s += 4, d += 3) {
            const int a = s[3];
            for (int c = 0; c < 3; ++c)
                d[c] = uint8_t((s[c] * a + 255 * (255 - a) + 127) / 255);
        }
    }
    return out;
}

} // namespace

DecodedImage decode(QByteArrayView bytes, QSize atLeast)
{
    DecodedImage result;
    const PelorinHeifModule *m = module();
    if (!m) {
        result.failure = DecodeFailure::Unsupported;
        return result;
    }
    PelorinHeifPicture picture{};
    // An invalid size is passed as 0 by 0, which asks for the whole picture.
    const PelorinHeifStatus status = m->decode(bytes.data(), size_t(bytes.size()), &decodeLimits,
                                               atLeast.isValid() ? atLeast.width() : 0,
                                               atLeast.isValid() ? atLeast.height() : 0, &picture);
    if (status != PELORIN_HEIF_OK) {
        result.failure = failureOf(status);
        return result;
    }
    result.fullSize = QSize(picture.fullWidth, picture.fullHeight);
    // A deep copy, needed because the picture's owner may be released a few lines on, while the
    // result lives longer.
    if (picture.icc)
        result.iccProfile = QByteArray(reinterpret_cast<const char *>(picture.icc), qsizetype(picture.iccSize));
    if (picture.hasAlpha) {
        result.image = flattenedOntoWhite(picture);
        // Only after flattening, which still reads the module's pixels; the flattened image has
        // memory of its own.
        m->release(picture.owner);
        if (result.image.isNull())
            result.failure = DecodeFailure::TooLarge;
    } else {
        // The decoded pixels become the QImage without a copy; the image releases them.
        result.image = QImage(picture.pixels, picture.width, picture.height, picture.stride, QImage::Format_RGB888,
                              m->release, picture.owner);
    }
    return result;
}

} // namespace imaging::heif
