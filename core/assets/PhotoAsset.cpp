/*
 * Gives a photo with nothing behind it its default answers, and builds the awaitable forms on top
 * of the completion forms. Each awaitable calls the virtual completion form, so a subclass that
 * overrides only that one has its answer awaited too.
 */
#include "core/assets/PhotoAsset.h"

#include "core/assets/AssetPictures.h"
#include "platform/photolibrary/CallbackAwaitable.h"


PhotoAsset::PhotoAsset(QObject *parent)
    : QObject(parent)
{
}

QSize PhotoAsset::pixelSize() const
{
    return {};
}

PhotoAsset::~PhotoAsset() = default;

void PhotoAsset::sizeInBytes(SizeCompletion completion)
{
    completion(0);
}

void PhotoAsset::sourceURL(URLCompletion completion)
{
    completion(std::nullopt);
}

PhotoAsset::ThumbnailRequest PhotoAsset::thumbnail(QSize, ImageCompletion completion)
{
    if (AssetPictures *pictures = AssetPictures::installed())
        pictures->answerNone(completion);
    // 0 in both cases: any answer has already been asked for above, so there is no request to
    // cancel.
    return 0;
}

void PhotoAsset::cancelThumbnail(ThumbnailRequest)
{
}

QCoro::Task<qint64> PhotoAsset::sizeInBytes()
{
    // Keep the object alive while its answer is awaited, when it is shared-owned.
    auto keepAlive = weak_from_this().lock();
    auto awaitable = CallbackAwaitable<qint64>([this](std::function<void(qint64)> report) {
        sizeInBytes(SizeCompletion(std::move(report)));
    });
    co_return co_await awaitable;
}

QCoro::Task<std::optional<QUrl>> PhotoAsset::sourceURL()
{
    // Null when no shared_ptr owns the object; its owner must then keep it until the answer
    // arrives.
    auto keepAlive = weak_from_this().lock();
    auto awaitable = CallbackAwaitable<std::optional<QUrl>>([this](std::function<void(std::optional<QUrl>)> report) {
        sourceURL(URLCompletion([report = std::move(report)](const std::optional<QUrl> &url) { report(url); }));
    });
    co_return co_await awaitable;
}

#include "moc_PhotoAsset.cpp"
