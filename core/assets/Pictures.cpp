// The pictures library in place: its asset thumbnails and pixel codecs are installed before main()
// in every program that links the library, whose link option keeps this file in (see
// CMakeLists.txt). `pelorin` does not link it (see PixelCodecs.h and AssetPictures.h).

#include "core/assets/AssetPictures.h"
#include "core/assets/URLPhotoAsset.h"
#include "platform/imaging/ImageDecoder.h"
#include "platform/imaging/PicturePixelCodecs.h"
#include "platform/imaging/WorkThreads.h"
#include "platform/photolibrary/GuiThread.h"
#include "platform/photolibrary/ImageManager.h"

#include <QGuiApplication>
#include <QScreen>
#include <atomic>
#include <cmath>

namespace {

class Thumbnails final : public AssetPictures
{
public:
    Request libraryThumbnail(const LibraryAsset &asset, QSize targetSize, Delivery delivery) override
    {
        // A new manager per request: a request is cancelled through the manager that made it.
        auto manager = std::make_shared<ImageManager>();
        const RequestID id = manager->requestImage(
            asset, targetSize, ContentMode::AspectFit, std::nullopt,
            [delivery = std::move(delivery)](const QImage &image, const ImageResultInfo &info) {
                if (!info.cancelled)
                    delivery(image, !info.degraded);
            });
        return {PhotoAsset::ThumbnailRequest(id), [manager, id] { manager->cancelImageRequest(id); }};
    }

    std::function<void()> fileThumbnail(const QUrl &url, QSize targetSize, Delivery delivery) override
    {
        if (!url.isLocalFile() || targetSize.isEmpty()) {
            delivery(QImage(), true);
            return {};
        }
        auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
        const qreal scale = gui && gui->primaryScreen() ? gui->primaryScreen()->devicePixelRatio() : 1.0;
        const QString path = url.toLocalFile();
        auto cancelled = std::make_shared<std::atomic<bool>>(false);
        imaging::workThreads()->start([cancelled, path, targetSize, scale, delivery = std::move(delivery)] {
            imaging::lowerThisWorkThread();
            // Checked before each costly step: a cell scrolled away no longer needs the picture.
            if (cancelled->load())
                return;
            QImage bitmap;
            if (const auto header = imaging::readHeader(path)) {
                const QSizeF points = URLPhotoAsset::fillSize(header->size, QSizeF(targetSize));
                const QSize pixels(std::max(1, int(std::ceil(points.width() * scale - 1e-6))),
                                   std::max(1, int(std::ceil(points.height() * scale - 1e-6))));
                if (cancelled->load())
                    return;
                const imaging::DecodedImage decoded = imaging::decodeCovering(path, pixels);
                if (cancelled->load())
                    return;
                if (!decoded.image.isNull()) {
                    // The whole picture, uncropped, over a transparent bitmap.
                    bitmap = decoded.image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                 .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                    bitmap.setDevicePixelRatio(scale);
                }
            }
            postToGuiThread([cancelled, bitmap, delivery] {
                if (!cancelled->load())
                    delivery(bitmap, true);
            });
        });
        return [cancelled] { cancelled->store(true); };
    }

    void answerNone(const PhotoAsset::ImageCompletion &completion) override { completion(QImage()); }
};

// Never destroyed: work threads may still ask for a thumbnail while the program exits.
const bool installedAtStart = [] {
    AssetPictures::install(new Thumbnails);
    imaging::installPixelCodecs(&imaging::picturePixelCodecs());
    return true;
}();

} // namespace

extern "C" void pelorin_pictures_installed() {}
