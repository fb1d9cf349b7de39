#pragma once
// An image file shown like any photo (the compressed outputs). Its size is the file's size; its
// thumbnail is the whole image scaled to fill the target, decoded off the GUI thread.

#include "core/assets/PhotoAsset.h"

#include <QHash>
#include <functional>

class URLPhotoAsset : public PhotoAsset
{
    Q_OBJECT
    Q_PROPERTY(QUrl url READ url CONSTANT)

public:
    // pixelSize: the image's size in display orientation where the caller has read it.
    explicit URLPhotoAsset(QUrl url, QSize pixelSize = {});
    // Thumbnail work still waiting is dropped: nobody is left to show it.
    ~URLPhotoAsset() override;

    [[nodiscard]] QUrl url() const { return m_url; }

    using PhotoAsset::sizeInBytes;
    using PhotoAsset::sourceURL;
    void sizeInBytes(SizeCompletion completion) override;
    // The file URL itself.
    void sourceURL(URLCompletion completion) override;
    // targetSize in points: the image scaled by s = max(W / w, H / h), uncropped, as a bitmap at
    // the primary screen's scale factor (the image's device pixel ratio says which).
    ThumbnailRequest thumbnail(QSize targetSize, ImageCompletion completion) override;
    void cancelThumbnail(ThumbnailRequest request) override;
    [[nodiscard]] QSize pixelSize() const override { return m_pixelSize; }

    // The point size the thumbnail covers: (w·s, h·s). Exposed for the screens' layout.
    [[nodiscard]] static QSizeF fillSize(QSize imageSize, QSizeF targetSize);

private:
    QUrl m_url;
    QSize m_pixelSize;
    // How to cancel each thumbnail request not answered yet.
    QHash<ThumbnailRequest, std::function<void()>> m_thumbnailRequests;
    ThumbnailRequest m_lastThumbnailRequest = 0;
};

using URLPhotoAssetPtr = std::shared_ptr<URLPhotoAsset>;
