// The demo's image work: decoding a photo's bytes upright, encoding it as JPEG in memory and
// making size-capped previews. Runs on the global thread pool; touches no model state.

#include "screens/onboarding/OnboardingModel.h"

#include "platform/imaging/ImageDecoder.h"
#include "platform/imaging/codec/JpegEncoder.h"

#include <algorithm>

namespace {
// The pixel layouts the resampler and the JPEG encoder take.
QImage encodable(QImage image)
{
    if (image.format() == QImage::Format_RGB888 || image.format() == QImage::Format_Grayscale8)
        return image;
    return image.convertToFormat(QImage::Format_RGB888);
}
}

std::optional<QByteArray> OnboardingModel::demoJpeg(const QByteArray &data)
{
    auto decoded = imaging::decodeCovering(QByteArrayView(data), QSize());
    if (decoded.image.isNull())
        return std::nullopt;
    const auto encoded = imaging::encodeImage(encodable(std::move(decoded.image)),
                                              imaging::JpegSettings::shipped(demoQuality));
    if (encoded.isNull())
        return std::nullopt;
    return encoded.bytes().toByteArray();
}

std::optional<QImage> OnboardingModel::previewImage(const QByteArray &data, int maxPixelSize)
{
    if (maxPixelSize <= 0)
        return std::nullopt;
    // Decoding straight to about the preview's size (JPEG DCT scaling) spares most of the work.
    auto decoded = imaging::decodeCovering(QByteArrayView(data), QSize(maxPixelSize, maxPixelSize));
    if (decoded.image.isNull())
        return std::nullopt;
    const QSize full = decoded.fullSize.isValid() ? decoded.fullSize : decoded.image.size();
    const int w = full.width();
    const int h = full.height();
    const double k = std::min(double(maxPixelSize) / double(std::max(w, h)), 1.0);
    const QSize size(std::max(1, qRound(w * k)), std::max(1, qRound(h * k)));
    if (decoded.image.size() == size)
        return std::move(decoded.image);
    QImage scaled = imaging::resampled(encodable(std::move(decoded.image)), size);
    if (scaled.isNull())
        return std::nullopt;
    return scaled;
}

