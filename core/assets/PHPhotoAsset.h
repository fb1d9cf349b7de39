#pragma once
// A photo of the photo library. Its size comes from the file-size cache when known, otherwise
// from the library's own file (and is then cached); its identity everywhere is
// asset().localIdentifier().

#include "core/assets/PhotoAsset.h"
#include "platform/photolibrary/LibraryAsset.h"

#include <QHash>

class AssetsFileSizeCacheManager;

class PHPhotoAsset : public PhotoAsset
{
    Q_OBJECT
    Q_PROPERTY(QString localIdentifier READ localIdentifier CONSTANT)
    Q_PROPERTY(int pixelWidth READ pixelWidth CONSTANT)
    Q_PROPERTY(int pixelHeight READ pixelHeight CONSTANT)

public:
    // The asset must not be null. Sizes are cached in AssetsFileSizeCacheManager::shared()
    // unless another cache is given.
    explicit PHPhotoAsset(LibraryAsset asset, AssetsFileSizeCacheManager *sizeCache = nullptr);
    // Cancels the thumbnail requests still outstanding: nobody is left to show them.
    ~PHPhotoAsset() override;

    [[nodiscard]] const LibraryAsset &asset() const { return m_asset; }
    [[nodiscard]] QString localIdentifier() const { return m_asset.localIdentifier(); }
    [[nodiscard]] int pixelWidth() const { return m_asset.pixelWidth(); }
    [[nodiscard]] int pixelHeight() const { return m_asset.pixelHeight(); }

    using PhotoAsset::sizeInBytes;
    using PhotoAsset::sourceURL;
    void sizeInBytes(SizeCompletion completion) override;
    void sourceURL(URLCompletion completion) override;
    // targetSize in pixels, aspect fit, a new image manager per request; every image it
    // delivers is passed on. The request is the manager's request number.
    ThumbnailRequest thumbnail(QSize targetSize, ImageCompletion completion) override;
    void cancelThumbnail(ThumbnailRequest request) override;
    [[nodiscard]] QSize pixelSize() const override { return {pixelWidth(), pixelHeight()}; }

private:
    LibraryAsset m_asset;
    AssetsFileSizeCacheManager *m_sizeCache;
    // How to cancel each thumbnail request not yet answered in full.
    QHash<ThumbnailRequest, std::function<void()>> m_thumbnailRequests;
};

using PHPhotoAssetPtr = std::shared_ptr<PHPhotoAsset>;
