#pragma once
// Images of library photos for display: decoded off the GUI thread (JPEG through DCT-scaled
// decoding, HEIF through its embedded thumbnail when that is big enough), with a quick first
// image from the freedesktop thumbnail cache, which is also written back so file managers
// share it. Answers arrive on the GUI thread.
//
// Requests are not tied to the manager's lifetime: a manager may be created for a single
// request and dropped at once, and the request still answers.

#include "platform/photolibrary/ImageRequestOptions.h"
#include "platform/photolibrary/LibraryAsset.h"

#include <QSize>
#include <memory>
#include <qcoro/qcorotask.h>

struct ImageRequestRegistry;

class ImageManager
{
public:
    ImageManager();
    ~ImageManager();
    ImageManager(const ImageManager &) = delete;
    ImageManager &operator=(const ImageManager &) = delete;

    // A process-wide manager for callers that keep none of their own.
    static ImageManager &defaultManager();

    // targetSize is in pixels. Aspect fit: the image fits inside it; aspect fill: it covers it
    // (exact resizing then crops to it). With no options: opportunistic delivery, fast
    // resizing, no network. Answers never come before this returns.
    RequestID requestImage(const LibraryAsset &asset, QSize targetSize, ContentMode contentMode,
                           const std::optional<ImageRequestOptions> &options, ImageResultHandler resultHandler);

    // No image is delivered after this; a request still running answers once more, with
    // `cancelled` set. A request no work thread has taken yet is dropped unread; one being
    // decoded is neither resampled nor written back to the shared thumbnails. Unknown or
    // finished requests are ignored. Safe from any thread.
    void cancelImageRequest(RequestID requestID);

    // Told how every image request of every manager was answered (cancelled ones too); one
    // observer at a time, none by default, an empty function removes it. It runs on worker
    // threads.
    static void setRequestObserver(ImageRequestObserver observer);

    // The photo's encoded bytes and the orientation they need, as stored in the file.
    RequestID requestImageDataAndOrientation(const LibraryAsset &asset, const ImageDataRequestOptions &options,
                                             ImageDataResultHandler resultHandler);

    // Awaitable form: the final image (quick images are skipped); a null image means none.
    QCoro::Task<QImage> image(LibraryAsset asset, QSize targetSize, ContentMode contentMode,
                              std::optional<ImageRequestOptions> options);
    QCoro::Task<std::optional<ImageData>> imageDataAndOrientation(LibraryAsset asset, ImageDataRequestOptions options);

private:
    std::shared_ptr<ImageRequestRegistry> m_registry;
};
