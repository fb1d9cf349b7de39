/*
 * Answers size, file and thumbnail requests for one library asset. Size and file requests both go
 * through requestLocalInput, while thumbnails go to the installed AssetPictures. Callbacks hold a
 * QPointer, so an answer that comes after this object is gone is dropped. A thumbnail request is
 * kept as a cancel function under its number until its final image, a cancel or the destructor.
 */
#include "core/assets/PHPhotoAsset.h"

#include "core/assets/AssetPictures.h"
#include "core/assets/AssetsFileSizeCacheManager.h"
#include "platform/photolibrary/PhotoLibrary.h"

#include <QPointer>

PHPhotoAsset::PHPhotoAsset(LibraryAsset asset, AssetsFileSizeCacheManager *sizeCache)
    : m_asset(std::move(asset))
    , m_sizeCache(sizeCache)
{
    Q_ASSERT(!m_asset.isNull());
}

PHPhotoAsset::~PHPhotoAsset()
{
    for (const auto &cancel : std::as_const(m_thumbnailRequests))
        cancel();
}

namespace {
void requestLocalInput(const LibraryAsset &asset, ContentEditingCompletion completion)
{
    auto library = asset.library();
    if (!library) {
        completion(std::nullopt);
        return;
    }
    library->requestContentEditingInput(asset, ContentEditingInputRequestOptions{}, std::move(completion));
}
}

void PHPhotoAsset::sizeInBytes(SizeCompletion completion)
{
    AssetsFileSizeCacheManager &cache = m_sizeCache ? *m_sizeCache : AssetsFileSizeCacheManager::shared();
    if (auto cached = cache.lookup(m_asset.localIdentifier())) {
        completion(cached->assetFileSize);
        return;
    }
    // Only images are ever sized; the library holds nothing else.
    if (m_asset.mediaType() != MediaType::Image) {
        completion(0);
        return;
    }
    QPointer<PHPhotoAsset> self(this);
    requestLocalInput(m_asset, [self, completion = std::move(completion)](const std::optional<ContentEditingInput> &input) {
        const qint64 size = originalFileSize(input);
        if (!self)
            return;
        // A 0 is never cached, so a later request tries again.
        if (size > 0)
            (self->m_sizeCache ? *self->m_sizeCache : AssetsFileSizeCacheManager::shared()).store(self->m_asset, size);
        // Reported after storing, so a completion that asks for a found size again gets it from
        // the cache.
        completion(size);
    });
}

void PHPhotoAsset::sourceURL(URLCompletion completion)
{
    QPointer<PHPhotoAsset> self(this);
    requestLocalInput(m_asset, [self, completion = std::move(completion)](const std::optional<ContentEditingInput> &input) {
        if (!self)
            return;
        // No input at all and an input without a file URL look the same to the caller.
        completion(input ? input->fullSizeImageURL : std::nullopt);
    });
}

PhotoAsset::ThumbnailRequest PHPhotoAsset::thumbnail(QSize targetSize, ImageCompletion completion)
{
    AssetPictures *pictures = AssetPictures::installed();
    if (!pictures)
        return 0;
    QPointer<PHPhotoAsset> self(this);
    // Answers come after this returns, so the request is recorded before its answer.
    auto id = std::make_shared<ThumbnailRequest>(0);
    // The callback reads the request number from a shared box, because the number is known only
    // once libraryThumbnail has returned. A number captured by value would still be 0.
    AssetPictures::Request request = pictures->libraryThumbnail(
        m_asset, targetSize, [self, id, completion = std::move(completion)](const QImage &image, bool final) {
            if (!self)
                return;
            // Removed before the completion runs: if that call releases the last owner of this
            // asset, the destructor does not cancel a request already answered in full. A quick
            // image leaves the entry in place, so the better one can still be cancelled.
            if (final)
                self->m_thumbnailRequests.remove(*id);
            completion(image);
        });
    *id = request.id;
    m_thumbnailRequests.insert(request.id, std::move(request.cancel));
    return request.id;
}

void PHPhotoAsset::cancelThumbnail(ThumbnailRequest request)
{
    // Taking removes the entry as it is read. An unknown number yields an empty function, which is
    // skipped, so cancelling twice does nothing more.
    if (const auto cancel = m_thumbnailRequests.take(request))
        cancel();
}

#include "moc_PHPhotoAsset.cpp"
