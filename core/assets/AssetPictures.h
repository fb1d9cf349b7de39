#pragma once
// Where photo assets get their thumbnails: the pictures library, which decodes into QImages and so
// needs Qt Gui. Programs that link it have it installed at start (Pictures.cpp); without it
// (`pelorin`, which shows none) a thumbnail request is never answered.

#include "core/assets/PhotoAsset.h"
#include "platform/photolibrary/LibraryAsset.h"

#include <QSize>
#include <QUrl>
#include <functional>

class AssetPictures
{
public:
    // `final` is false for a quick image that a better one follows.
    using Delivery = std::function<void(const QImage &image, bool final)>;
    // A request under way; `cancel` stops its answers and the work not yet started.
    struct Request {
        PhotoAsset::ThumbnailRequest id = 0;
        std::function<void()> cancel;
    };

    virtual ~AssetPictures() = default;

    // A library photo aspect-fit into targetSize pixels. Answers on the GUI thread, after this
    // returns.
    virtual Request libraryThumbnail(const LibraryAsset &asset, QSize targetSize, Delivery delivery) = 0;
    // An image file scaled to fill targetSize points, as URLPhotoAsset describes; returns how to
    // cancel it. Answers on the GUI thread, after this returns; a URL that is no local file, or an
    // empty size, is answered with no image at once, and nothing is returned.
    virtual std::function<void()> fileThumbnail(const QUrl &url, QSize targetSize, Delivery delivery) = 0;
    // Answers with no image, at once.
    virtual void answerNone(const PhotoAsset::ImageCompletion &completion) = 0;

    static void install(AssetPictures *pictures);
    [[nodiscard]] static AssetPictures *installed();
};
