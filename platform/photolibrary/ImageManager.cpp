#include "platform/photolibrary/ImageManager.h"

struct ImageRequestRegistry
{
};

ImageManager::ImageManager()
    : m_registry(std::make_shared<ImageRequestRegistry>())
{
}

ImageManager::~ImageManager() = default;

ImageManager &ImageManager::defaultManager()
{
    static ImageManager manager;
    return manager;
}

RequestID ImageManager::requestImage(const LibraryAsset &, QSize, ContentMode, const std::optional<ImageRequestOptions> &,
                                     ImageResultHandler)
{
    return InvalidRequestID;
}

void ImageManager::cancelImageRequest(RequestID)
{
}

RequestID ImageManager::requestImageDataAndOrientation(const LibraryAsset &, const ImageDataRequestOptions &,
                                                       ImageDataResultHandler)
{
    return InvalidRequestID;
}

QCoro::Task<QImage> ImageManager::image(LibraryAsset, QSize, ContentMode, std::optional<ImageRequestOptions>)
{
    co_return QImage();
}

QCoro::Task<std::optional<ImageData>> ImageManager::imageDataAndOrientation(LibraryAsset, ImageDataRequestOptions)
{
    co_return std::nullopt;
}
