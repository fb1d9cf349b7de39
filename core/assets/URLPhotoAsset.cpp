/*
 * Answers for a photo that is a plain file: size and URL directly, before the call returns,
 * thumbnails through the installed pictures library. Each unanswered thumbnail has a cancel action
 * in a map, removed on delivery, on cancellation or with the object.
 */
#include "core/assets/URLPhotoAsset.h"

#include "core/assets/AssetPictures.h"

#include <QFileInfo>
#include <QPointer>
#include <cmath>

URLPhotoAsset::URLPhotoAsset(QUrl url, QSize pixelSize)
    : m_url(std::move(url))
    , m_pixelSize(pixelSize)
{
}

URLPhotoAsset::~URLPhotoAsset()
{
    for (const auto &cancel : std::as_const(m_thumbnailRequests))
        cancel();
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
    // The larger ratio makes both sides reach the target: 4000 x 3000 into 300 x 300 gives
    // max(0.075, 0.1) = 0.1, so 400 x 300.
    const double scale = std::max(targetSize.width() / imageSize.width(), targetSize.height() / imageSize.height());
    return {imageSize.width() * scale, imageSize.height() * scale};
}

PhotoAsset::ThumbnailRequest URLPhotoAsset::thumbnail(QSize targetSize, ImageCompletion completion)
{
    AssetPictures *pictures = AssetPictures::installed();
    if (!pictures)
        return 0;
    // Counted up before use, so the first number is 1 and 0 stays free to mean no request.
    const ThumbnailRequest id = ++m_lastThumbnailRequest;
    QPointer<URLPhotoAsset> self(this);
    std::function<void()> cancel =
        pictures->fileThumbnail(m_url, targetSize, [self, id, completion = std::move(completion)](const QImage &image, bool) {
            if (!self)
                return;
            // Removed before the completion runs, because that call may release this object; no
            // member is touched after it.
            self->m_thumbnailRequests.remove(id);
            completion(image);
        });
    // Answered at once: no request to keep.
    if (!cancel)
        return 0;
    m_thumbnailRequests.insert(id, std::move(cancel));
    return id;
}

void URLPhotoAsset::cancelThumbnail(ThumbnailRequest request)
{
    if (const auto cancel = m_thumbnailRequests.take(request))
        cancel();
}

#include "moc_URLPhotoAsset.cpp"
