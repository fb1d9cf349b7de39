// The demo's image work: decoding a photo's bytes upright, encoding it as JPEG in memory and
// making size-capped previews. Runs on the global thread pool; touches no model state.

#include "screens/onboarding/OnboardingModel.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>

namespace {
QImage decodeUpright(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return reader.read();
}
}

std::optional<QByteArray> OnboardingModel::demoJpeg(const QByteArray &data)
{
    const QImage image = decodeUpright(data);
    if (image.isNull())
        return std::nullopt;
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    if (!buffer.open(QIODevice::WriteOnly))
        return std::nullopt;
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(qRound(demoQuality * 100));
    if (!writer.write(image))
        return std::nullopt;
    return jpeg;
}

std::optional<QImage> OnboardingModel::previewImage(const QByteArray &data, int maxPixelSize)
{
    const QImage image = decodeUpright(data);
    if (image.isNull() || maxPixelSize <= 0)
        return std::nullopt;
    const int w = image.width();
    const int h = image.height();
    const double k = std::min(double(maxPixelSize) / double(std::max(w, h)), 1.0);
    const QSize size(std::max(1, qRound(w * k)), std::max(1, qRound(h * k)));
    if (size == image.size())
        return image;
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
