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

void URLPhotoAsset::thumbnail(QSize targetSize, ImageCompletion completion)
{
    if (!m_url.isLocalFile() || targetSize.isEmpty()) {
        completion(QImage());
        return;
    }
    auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    const qreal scale = gui && gui->primaryScreen() ? gui->primaryScreen()->devicePixelRatio() : 1.0;
    const QString path = m_url.toLocalFile();
    QPointer<URLPhotoAsset> self(this);
    imaging::workThreads()->start([self, path, targetSize, scale, completion = std::move(completion)] {
        QImage bitmap;
        if (const auto header = imaging::readHeader(path)) {
            const QSizeF points = fillSize(header->size, QSizeF(targetSize));
            const QSize pixels(std::max(1, int(std::ceil(points.width() * scale - 1e-6))),
                               std::max(1, int(std::ceil(points.height() * scale - 1e-6))));
            const imaging::DecodedImage decoded = imaging::decodeCovering(path, pixels);
            if (!decoded.image.isNull()) {
                // The whole picture, uncropped, over a transparent bitmap.
                bitmap = decoded.image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                             .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                bitmap.setDevicePixelRatio(scale);
            }
        }
        postToGuiThread([self, bitmap, completion] {
            if (self)
                completion(bitmap);
        });
    });
}

#include "moc_URLPhotoAsset.cpp"
