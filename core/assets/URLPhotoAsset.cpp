#include "core/assets/URLPhotoAsset.h"

#include <QFileInfo>
#include <cmath>

URLPhotoAsset::URLPhotoAsset(QUrl url)
    : m_url(std::move(url))
{
}

void URLPhotoAsset::sizeInBytes(SizeCompletion completion)
{
    if (!m_url.isLocalFile()) {
        completion(0);
        return;
    }
    const QFileInfo info(m_url.toLocalFile());
    completion(info.isFile() ? info.size() : 0);
}

void URLPhotoAsset::sourceURL(URLCompletion completion)
{
    completion(m_url.isLocalFile() ? std::optional<QUrl>(m_url) : std::nullopt);
}

QSizeF URLPhotoAsset::fillSize(QSize imageSize, QSizeF targetSize)
{
    if (imageSize.isEmpty() || targetSize.isEmpty())
        return {};
    const double scale = std::max(targetSize.width() / imageSize.width(), targetSize.height() / imageSize.height());
    return {imageSize.width() * scale, imageSize.height() * scale};
}

void URLPhotoAsset::thumbnail(QSize, ImageCompletion completion)
{
    completion(QImage());
}
