#include "platform/photolibrary/ImageManager.h"

#include "platform/imaging/ImageDecoder.h"
#include "platform/imaging/WorkThreads.h"
#include "platform/photolibrary/AssetRecord.h"
#include "platform/photolibrary/CallbackAwaitable.h"
#include "platform/photolibrary/FileSystem.h"
#include "platform/photolibrary/GuiThread.h"
#include "platform/photolibrary/PhotoLibrary.h"
#include "platform/photolibrary/SharedThumbnails.h"

#include <QFile>
#include <QHash>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

namespace {

struct ImageRequestState
{
    std::atomic<bool> cancelled{false};
    bool finished = false;   // GUI thread only
    ImageResultHandler handler;
};

// Thumbnails for other programs are written after the answer, one at a time, at low priority,
// so they never hold up the next image a screen is waiting for.
QThreadPool *writeBackPool()
{
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(1);
        p->setThreadPriority(QThread::IdlePriority);   // SCHED_IDLE: only when a core has nothing else
        // At exit, drop what is still queued and let the one being written finish, before the
        // process takes down what the writer uses.
        qAddPostRoutine([] {
            pool->clear();
            pool->waitForDone();
        });
        return p;
    }();
    return pool;
}

// Each waiting write-back holds a decoded picture (up to tens of megabytes), and the writer only
// runs on an otherwise idle core: while the machine is busy, as during a compression run,
// hundreds would pile up. Past a few waiting, a thumbnail is not written back.
constexpr int writeBacksWaitingLimit = 4;
std::atomic<int> writeBacksWaiting{0};

bool reserveWriteBack()
{
    int waiting = writeBacksWaiting.load();
    while (waiting < writeBacksWaitingLimit) {
        if (writeBacksWaiting.compare_exchange_weak(waiting, waiting + 1))
            return true;
    }
    return false;
}

constexpr qint64 dataSizeLimit = 1LL << 30;

std::mutex requestObserverMutex;
ImageRequestObserver requestObserver;

void tellRequestObserver(ImageRequestReport::Answer answer, const QString &path, QSize target, QSize picture, QSize needed,
                         QSize decoded = {}, bool cancelled = false)
{
    ImageRequestObserver observer;
    {
        std::lock_guard lock(requestObserverMutex);
        observer = requestObserver;
    }
    if (observer)
        observer(ImageRequestReport{answer, path, target, picture, needed, decoded, cancelled});
}

struct Source
{
    QString path;          // empty: no file to read
    bool inCloud = false;  // the path is the cloud copy (or there is only a cloud copy)
    qint64 modificationSecs = 0;
    qint64 size = 0;
};

Source locate(const LibraryAsset &asset, bool networkAccessAllowed)
{
    Source source;
    const AssetRecord *record = asset.record();
    auto library = asset.library();
    if (!record || !library)
        return source;
    const QString local = library->rootPath() + QLatin1Char('/') + record->relativePath;
    auto status = FileSystem::status(local);
    if (status && status->kind == FileSystem::Status::Kind::File) {
        source.path = local;
    } else if (!library->cloudPath().isEmpty()) {
        const QString cloud = library->cloudPath() + QLatin1Char('/') + record->relativePath;
        status = FileSystem::status(cloud);
        if (status && status->kind == FileSystem::Status::Kind::File) {
            source.inCloud = true;
            source.path = cloud;
        }
    }
    if (source.path.isEmpty() || !status)
        return {};
    source.modificationSecs = status->modificationNSecs / 1000000000LL;
    source.size = status->size;
    Q_UNUSED(networkAccessAllowed);
    return source;
}

// The size the whole picture needs to be decoded at for this target.
QSize neededSize(QSize picture, QSize target, ContentMode mode)
{
    if (target.width() <= 0 || target.height() <= 0)
        return picture;
    if (picture.isEmpty())
        return target;
    const double sx = double(target.width()) / picture.width();
    const double sy = double(target.height()) / picture.height();
    const double s = mode == ContentMode::AspectFill ? std::max(sx, sy) : std::min(sx, sy);
    return QSize(std::max(1, int(std::ceil(picture.width() * s - 1e-6))), std::max(1, int(std::ceil(picture.height() * s - 1e-6))));
}

QImage shape(const QImage &image, QSize target, ContentMode mode, ImageResizeMode resize)
{
    if (image.isNull() || target.width() <= 0 || target.height() <= 0 || resize == ImageResizeMode::None)
        return image;
    const double sx = double(target.width()) / image.width();
    const double sy = double(target.height()) / image.height();
    const double s = mode == ContentMode::AspectFill ? std::max(sx, sy) : std::min(sx, sy);
    if (resize == ImageResizeMode::Fast && s >= 1.0)
        return image;   // never enlarged for display; the view scales
    const QSize scaled(std::max(1, int(std::lround(image.width() * s))), std::max(1, int(std::lround(image.height() * s))));
    if (resize == ImageResizeMode::Exact && mode == ContentMode::AspectFill && scaled != target) {
        // Cropped before scaling: the part a cell cuts off is never resampled.
        const QSize out = scaled.boundedTo(target);
        const QSize kept(std::clamp(int(std::lround(out.width() / s)), 1, image.width()),
                         std::clamp(int(std::lround(out.height() / s)), 1, image.height()));
        const QImage middle = image.copy((image.width() - kept.width()) / 2, (image.height() - kept.height()) / 2,
                                         kept.width(), kept.height());
        return kept == out ? middle : middle.scaled(out, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return scaled == image.size() ? image : image.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

struct ImageRequestRegistry
{
    std::mutex mutex;
    QHash<RequestID, std::shared_ptr<ImageRequestState>> requests;

    void remove(RequestID id)
    {
        std::lock_guard lock(mutex);
        requests.remove(id);
    }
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

RequestID ImageManager::requestImage(const LibraryAsset &asset, QSize targetSize, ContentMode contentMode,
                                     const std::optional<ImageRequestOptions> &requestOptions, ImageResultHandler resultHandler)
{
    const RequestID id = nextRequestID();
    auto state = std::make_shared<ImageRequestState>();
    state->handler = std::move(resultHandler);
    {
        std::lock_guard lock(m_registry->mutex);
        m_registry->requests.insert(id, state);
    }
    const ImageRequestOptions options = requestOptions.value_or(ImageRequestOptions{});
    std::weak_ptr<ImageRequestRegistry> registry = m_registry;
    auto deliver = [state, registry, id](const QImage &image, const ImageResultInfo &info) {
        postToGuiThread([state, registry, id, image, info] {
            if (state->finished || state->cancelled.load())
                return;
            if (!info.degraded) {
                state->finished = true;
                if (auto r = registry.lock())
                    r->remove(id);
            }
            state->handler(image, info);
        });
    };

    imaging::workThreads()->start([asset, targetSize, contentMode, options, state, deliver] {
        imaging::lowerThisWorkThread();
        // A grid that was flung past its cell cancels the request while it still waits here;
        // the cells it stopped on wait behind it, so it must cost nothing.
        if (state->cancelled.load()) {
            tellRequestObserver(ImageRequestReport::Answer::Cancelled, {}, targetSize, {}, {});
            return;
        }
        const Source source = locate(asset, options.networkAccessAllowed);
        if (source.path.isEmpty()) {
            ImageResultInfo info;
            info.error = QStringLiteral("the photo's file is gone");
            tellRequestObserver(ImageRequestReport::Answer::Failed, {}, targetSize, {}, {});
            deliver({}, info);
            return;
        }
        const AssetRecord *record = asset.record();
        const QSize picture(record->pixelWidth, record->pixelHeight);
        const QSize needed = neededSize(picture, targetSize, contentMode);

        const bool cloudOnly = source.inCloud && !options.networkAccessAllowed;
        bool covers = false;
        // A grid cell does not show the difference of a cached thumbnail a little smaller than
        // asked (a 512 one for a 430 cell of a 4:3 photo); high quality takes none of that.
        const double slack = options.deliveryMode == ImageDeliveryMode::HighQualityFormat ? 1.0 : 1.25;
        QImage cached = SharedThumbnails::find(source.path, source.modificationSecs, needed, &covers, slack, picture);
        // High quality takes a cached thumbnail only when it is big enough, or all there is.
        if (options.deliveryMode == ImageDeliveryMode::HighQualityFormat && !covers && !cloudOnly)
            cached = QImage();
        if (!cached.isNull()) {
            const bool final = covers || options.deliveryMode == ImageDeliveryMode::FastFormat || cloudOnly;
            ImageResultInfo info;
            info.degraded = !final;
            if (final)
                tellRequestObserver(ImageRequestReport::Answer::Cached, source.path, targetSize, picture, needed);
            deliver(shape(cached, targetSize, contentMode, options.resizeMode), info);
            if (final)
                return;
        }
        if (cloudOnly) {
            ImageResultInfo info;
            info.inCloud = true;
            info.error = QStringLiteral("the photo is only in cloud storage");
            tellRequestObserver(ImageRequestReport::Answer::Failed, source.path, targetSize, picture, needed);
            deliver({}, info);
            return;
        }
        if (state->cancelled.load()) {
            tellRequestObserver(ImageRequestReport::Answer::Cancelled, source.path, targetSize, picture, needed);
            return;
        }
        const imaging::DecodedImage decoded = imaging::decodeCovering(source.path, needed);
        if (decoded.image.isNull()) {
            ImageResultInfo info;
            info.error = QStringLiteral("the photo could not be decoded");
            tellRequestObserver(ImageRequestReport::Answer::Failed, source.path, targetSize, picture, needed);
            deliver({}, info);
            return;
        }
        tellRequestObserver(ImageRequestReport::Answer::Decoded, source.path, targetSize, picture, needed, decoded.image.size(),
                            state->cancelled.load());
        // Cancelled while decoding: not resampled, and not written back either. The writer runs
        // only on an idle core and holds the picture until then; work nobody asked for any more
        // must not take its place from a picture somebody waits for.
        if (state->cancelled.load())
            return;
        deliver(shape(decoded.image, targetSize, contentMode, options.resizeMode), ImageResultInfo{});
        if (!source.inCloud && reserveWriteBack()) {
            const QImage image = decoded.image;
            const QSize full = decoded.fullSize;
            const QString path = source.path;
            const qint64 mtime = source.modificationSecs;
            const qint64 size = source.size;
            writeBackPool()->start([path, mtime, size, image, full] {
                SharedThumbnails::store(path, mtime, size, image, full);
                writeBacksWaiting.fetch_sub(1);
            });
        }
    });
    return id;
}

void ImageManager::setRequestObserver(ImageRequestObserver observer)
{
    std::lock_guard lock(requestObserverMutex);
    requestObserver = std::move(observer);
}

void ImageManager::cancelImageRequest(RequestID requestID)
{
    std::shared_ptr<ImageRequestState> state;
    {
        std::lock_guard lock(m_registry->mutex);
        state = m_registry->requests.take(requestID);
    }
    if (!state || state->cancelled.exchange(true))
        return;
    postToGuiThread([state] {
        if (state->finished)
            return;
        state->finished = true;
        ImageResultInfo info;
        info.cancelled = true;
        state->handler({}, info);
    });
}

RequestID ImageManager::requestImageDataAndOrientation(const LibraryAsset &asset, const ImageDataRequestOptions &options,
                                                       ImageDataResultHandler resultHandler)
{
    const RequestID id = nextRequestID();
    imaging::workThreads()->start([asset, options, resultHandler = std::move(resultHandler)] {
        std::optional<ImageData> data;
        ImageResultInfo info;
        const Source source = locate(asset, options.networkAccessAllowed);
        if (source.path.isEmpty()) {
            info.error = QStringLiteral("the photo's file is gone");
        } else if (source.inCloud && !options.networkAccessAllowed) {
            info.inCloud = true;
            info.error = QStringLiteral("the photo is only in cloud storage");
        } else {
            QFile file(source.path);
            if (file.open(QIODevice::ReadOnly) && file.size() <= dataSizeLimit) {
                QByteArray bytes = file.readAll();
                if (!bytes.isEmpty() && file.error() == QFileDevice::NoError)
                    data = ImageData{std::move(bytes), asset.record()->format, asset.record()->orientation};
            }
            if (!data)
                info.error = QStringLiteral("the photo could not be read");
        }
        postToGuiThread([resultHandler, data = std::move(data), info] { resultHandler(data, info); });
    });
    return id;
}

QCoro::Task<QImage> ImageManager::image(LibraryAsset asset, QSize targetSize, ContentMode contentMode,
                                        std::optional<ImageRequestOptions> options)
{
    auto awaitable = CallbackAwaitable<QImage>([this, asset, targetSize, contentMode, options](std::function<void(QImage)> report) {
        requestImage(asset, targetSize, contentMode, options, [report](const QImage &image, const ImageResultInfo &info) {
            if (!info.degraded)
                report(image);
        });
    });
    co_return co_await awaitable;
}

QCoro::Task<std::optional<ImageData>> ImageManager::imageDataAndOrientation(LibraryAsset asset, ImageDataRequestOptions options)
{
    auto awaitable = CallbackAwaitable<std::optional<ImageData>>([this, asset, options](std::function<void(std::optional<ImageData>)> report) {
        requestImageDataAndOrientation(asset, options,
                                       [report](const std::optional<ImageData> &data, const ImageResultInfo &) { report(data); });
    });
    co_return co_await awaitable;
}
