#include "core/assets/URLPhotoAsset.h"

#include "platform/imaging/ImageDecoder.h"
#include "platform/imaging/WorkThreads.h"
#include "platform/photolibrary/GuiThread.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QThreadPool>
#include <cmath>

URLPhotoAsset::URLPhotoAsset(QUrl url)
    : m_url(std::move(url))
{
}

URLPhotoAsset::~URLPhotoAsset()
{
    for (const auto &cancelled : std::as_const(m_thumbnailRequests))
        cancelled->store(true);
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

PhotoAsset::ThumbnailRequest URLPhotoAsset::thumbnail(QSize targetSize, ImageCompletion completion)
{
    if (!m_url.isLocalFile() || targetSize.isEmpty()) {
        completion(QImage());
        return 0;
    }
    auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    const qreal scale = gui && gui->primaryScreen() ? gui->primaryScreen()->devicePixelRatio() : 1.0;
    const QString path = m_url.toLocalFile();
    const ThumbnailRequest id = ++m_lastThumbnailRequest;
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    m_thumbnailRequests.insert(id, cancelled);
    QPointer<URLPhotoAsset> self(this);
    imaging::workThreads()->start([self, id, cancelled, path, targetSize, scale, completion = std::move(completion)] {
        imaging::lowerThisWorkThread();
        // Checked before each costly step: a cell scrolled away no longer needs the picture.
        if (cancelled->load())
            return;
        QImage bitmap;
        if (const auto header = imaging::readHeader(path)) {
            const QSizeF points = fillSize(header->size, QSizeF(targetSize));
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
        postToGuiThread([self, id, cancelled, bitmap, completion] {
            if (!self || cancelled->load())
                return;
            self->m_thumbnailRequests.remove(id);
            completion(bitmap);
        });
    });
    return id;
}

void URLPhotoAsset::cancelThumbnail(ThumbnailRequest request)
{
    if (const auto cancelled = m_thumbnailRequests.take(request))
        cancelled->store(true);
}

#include "moc_URLPhotoAsset.cpp"
