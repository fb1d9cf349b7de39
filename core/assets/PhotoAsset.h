#pragma once
// A photo the application handles, whatever holds it: a library photo (PHPhotoAsset) or an
// image file (URLPhotoAsset). Compared by identity only: two objects are the same photo only
// if they are the same object.
//
// Owned through std::shared_ptr (PhotoAssetPtr); QML may hold a pointer while its owner keeps
// the object, never owns it. Completions run on the GUI thread; an answer that arrives after
// the object is gone is dropped.

#include <QImage>
#include <QObject>
#include <QSize>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class PhotoAsset : public QObject, public std::enable_shared_from_this<PhotoAsset>
{
    Q_OBJECT

public:
    using SizeCompletion = std::function<void(qint64 bytes)>;
    using URLCompletion = std::function<void(const std::optional<QUrl> &url)>;
    using ImageCompletion = std::function<void(const QImage &image)>;   // a null image means none
    // Names one thumbnail request of one asset, for cancelThumbnail; 0 names none.
    using ThumbnailRequest = qint64;

    ~PhotoAsset() override;

    // The byte size of the photo's file; 0 when it was not found or the photo is not on this
    // device. Default: 0.
    virtual void sizeInBytes(SizeCompletion completion);
    // The local file that holds the photo, or none. Default: none.
    virtual void sourceURL(URLCompletion completion);
    // An image for display covering targetSize (callers pass their view size times 3); may be
    // called more than once (a quick image, then the final one). Default: none, at once (and 0).
    // Made by the pictures library (AssetPictures.h); where it is not installed, never answered.
    virtual ThumbnailRequest thumbnail(QSize targetSize, ImageCompletion completion);
    // The request's completion is not called after this, and work of it that has not started
    // is not done. A finished, unknown or 0 request is ignored. Default: nothing to cancel.
    virtual void cancelThumbnail(ThumbnailRequest request);
    // In display orientation; empty when not known. Default: empty.
    [[nodiscard]] virtual QSize pixelSize() const;

    // Awaitable forms: suspend until the completion form reports, and return its value.
    QCoro::Task<qint64> sizeInBytes();
    QCoro::Task<std::optional<QUrl>> sourceURL();

protected:
    explicit PhotoAsset(QObject *parent = nullptr);
};

using PhotoAssetPtr = std::shared_ptr<PhotoAsset>;
