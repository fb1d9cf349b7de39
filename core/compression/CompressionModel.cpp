#include "core/compression/CompressionModel.h"

#include "core/compression/CompressionManager.h"
#include "core/compression/RunFolder.h"
#include "platform/imaging/WorkThreads.h"
#include "platform/imaging/pixels/BufferPool.h"
#include "platform/photolibrary/GuiThread.h"
#include "platform/photolibrary/PhotoLibrary.h"

#include <QDir>
#include <QFuture>
#include <QMetaEnum>
#include <QPointer>

#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <cmath>
#include <deque>

namespace {

// One photo of a run: its file, once found, and its compression, queued behind the ones before.
struct QueuedPhoto {
    PhotoAssetPtr asset;
    // Empty when the look-up found no file; work is then never set and must not be awaited.
    std::optional<QUrl> source;
    QUrl output;
    QFuture<CompressionReport> work;
};

// The library photo behind a picked photo; null for an image file opened from elsewhere.
LibraryAsset libraryOriginal(const PhotoAsset &photo)
{
    const auto *library = qobject_cast<const PHPhotoAsset *>(&photo);
    return library ? library->asset() : LibraryAsset();
}

// Takes everything by value: a run that ends early leaves this to finish on its own, and its
// stopped queue then starts nothing. A library photo is read from below the library's folder
// (`root`), through no link.
QCoro::Task<QueuedPhoto> findAndQueue(PhotoAssetPtr asset, std::shared_ptr<const RunFolder> folder, int position,
                                      imaging::OrderedWork queue, double quality, double resize, QString root)
{
    const QUrl output = folder->fileUrl(position);
    QueuedPhoto queued{std::move(asset), std::nullopt, output, {}};
    QCoro::Task<std::optional<QUrl>> finding = queued.asset->sourceURL();
    queued.source = co_await std::move(finding);
    if (queued.source)
        queued.work = CompressionManager::compressQueued(queue, *queued.source, queued.output, quality, resize,
                                                         EncoderProfile::Shipped, std::move(folder),
                                                         libraryOriginal(*queued.asset).isNull() ? QString() : root);
    co_return queued;
}

} // namespace

CompressionModel::CompressionModel(std::shared_ptr<PhotoLibrary> library, QList<PhotoAssetPtr> assets,
                                   CompressionModelHooks hooks, QObject *parent)
    : QObject(parent)
    , m_library(std::move(library))
    , m_hooks(std::move(hooks))
    , m_assets(std::move(assets))
    , m_outcomes(new CompressionOutcomeList(this))
    , m_results(new CompressionOutcomeList(this))
{
}

CompressionModel::CompressionModel(std::shared_ptr<PhotoLibrary> library, const QList<PHPhotoAssetPtr> &assets,
                                   CompressionModelHooks hooks, QObject *parent)
    : CompressionModel(std::move(library), QList<PhotoAssetPtr>(assets.cbegin(), assets.cend()), std::move(hooks), parent)
{
}

CompressionModel::~CompressionModel() = default;

QString CompressionModel::runFolder() const
{
    return m_runFolder ? m_runFolder->path() : QString();
}

QList<PhotoAsset *> CompressionModel::assetObjects() const
{
    QList<PhotoAsset *> objects;
    objects.reserve(m_assets.size());
    for (const auto &asset : m_assets)
        objects.append(asset.get());
    return objects;
}

void CompressionModel::setQuality(float quality)
{
    if (quality == m_quality)
        return;
    m_quality = quality;
    Q_EMIT qualityChanged();
}

void CompressionModel::setResolution(float resolution)
{
    if (resolution == m_resolution)
        return;
    m_resolution = resolution;
    Q_EMIT resolutionChanged();
}

std::vector<CompressedPhoto> CompressionModel::results() const
{
    std::vector<CompressedPhoto> photos;
    photos.reserve(m_results->outcomes().size());
    for (const auto &outcome : m_results->outcomes())
        photos.push_back(outcome.photo());
    return photos;
}

void CompressionModel::setShowsResults(bool shows)
{
    if (shows == m_showsResults)
        return;
    m_showsResults = shows;
    Q_EMIT showsResultsChanged();
}

void CompressionModel::setNotice(std::optional<Notice> notice)
{
    if (notice == m_notice)
        return;
    m_notice = notice;
    Q_EMIT noticeChanged();
}

float CompressionModel::resizeFactor() const
{
    return resizeFactor(m_resolution);
}

float CompressionModel::resizeFactor(float resolution)
{
    return CompressionManager::resizeFactor(resolution);
}

bool CompressionModel::hasUniformSize() const
{
    if (m_assets.isEmpty() || !m_assets.first() || m_assets.first()->pixelSize().isEmpty())
        return false;
    const QSize first = m_assets.first()->pixelSize();
    return std::all_of(m_assets.cbegin(), m_assets.cend(),
                       [first](const PhotoAssetPtr &photo) { return photo && photo->pixelSize() == first; });
}

QString CompressionModel::resolutionDescription() const
{
    if (!hasUniformSize())
        return QLatin1Char('(') + tr("Multiple Sizes") + QLatin1Char(')');
    const float factor = resizeFactor();
    const QSize first = m_assets.first()->pixelSize();
    // Single precision, like the factor; the engine scales in double precision, so this can
    // read one pixel more than the file gets.
    const auto scaled = [factor](int pixels) { return qint64(std::trunc(float(pixels) * factor)); };
    return QStringLiteral("%1x%2").arg(scaled(first.width())).arg(scaled(first.height()));
}

qint64 CompressionModel::totalOriginalBytes() const
{
    qint64 total = 0;
    for (const auto &outcome : m_results->outcomes())
        total += outcome.photo().originalBytes;
    return total;
}

qint64 CompressionModel::totalCompressedBytes() const
{
    qint64 total = 0;
    for (const auto &outcome : m_results->outcomes())
        total += outcome.photo().compressedBytes;
    return total;
}

QString CompressionModel::rawValue(Notice notice)
{
    return QString::fromLatin1(QMetaEnum::fromType<Notice>().valueToKey(int(notice)));
}

QString CompressionModel::title(Notice notice)
{
    switch (notice) {
    case Notice::saved:
    case Notice::savedBeforeRemoval:
        return tr("Photos Saved");
    case Notice::saveFailed:
    case Notice::saveBeforeRemovalFailed:
        break;
    }
    return tr("Error");
}

QString CompressionModel::message(Notice notice)
{
    switch (notice) {
    case Notice::saved:
    case Notice::savedBeforeRemoval:
        return tr("Compressed photos saved to your photo library!");
    case Notice::saveFailed:
        return tr("There was an error saving the compressed photos. please try again later.");
    case Notice::saveBeforeRemovalFailed:
        break;
    }
    return tr("There was an error saving the compressed photos. please try again later. Originals weren't removed.");
}

QString CompressionModel::noticeTitle() const
{
    return m_notice ? title(*m_notice) : QString();
}

QString CompressionModel::noticeMessage() const
{
    return m_notice ? message(*m_notice) : QString();
}

QVariant CompressionModel::currentSizeVariant() const
{
    return m_currentSize ? QVariant::fromValue(*m_currentSize) : QVariant();
}

QVariant CompressionModel::progressVariant() const
{
    return m_progress ? QVariant::fromValue(*m_progress) : QVariant();
}

QVariant CompressionModel::noticeVariant() const
{
    return m_notice ? QVariant::fromValue(*m_notice) : QVariant();
}

void CompressionModel::setNoticeVariant(const QVariant &value)
{
    bool ok = false;
    const int raw = value.isValid() && !value.isNull() ? value.toInt(&ok) : -1;
    const auto meta = QMetaEnum::fromType<Notice>();
    // ok is false for an invalid, null or non-numeric value, and valueToKey() gives null for a
    // number that names no enumerator; either one clears the notice.
    if (ok && meta.valueToKey(raw))
        setNotice(Notice(raw));
    else
        setNotice(std::nullopt);
}

void CompressionModel::setCurrentSize(qint64 bytes)
{
    // No equality test, unlike the other setters: a recount that ends at the same total is still
    // announced.
    m_currentSize = bytes;
    Q_EMIT currentSizeChanged();
}

void CompressionModel::setProgress(std::optional<double> progress)
{
    if (progress == m_progress)
        return;
    m_progress = progress;
    Q_EMIT progressChanged();
}

void CompressionModel::setSaving(bool saving)
{
    if (saving == m_saving)
        return;
    m_saving = saving;
    Q_EMIT savingChanged();
}

void CompressionModel::setFailedCount(int count)
{
    if (count == m_failedCount)
        return;
    m_failedCount = count;
    Q_EMIT failedCountChanged();
}

QCoro::Task<> CompressionModel::updateCurrentSize()
{
    if (m_assets.isEmpty()) {
        setCurrentSize(0);
        co_return;
    }
    const auto keepAlive = weak_from_this().lock();
    const QPointer<CompressionModel> self(this);
    const QList<PhotoAssetPtr> assets = m_assets;
    qint64 total = 0;
    for (const PhotoAssetPtr &asset : assets) {
        total += co_await asset->sizeInBytes();
        if (!self)
            co_return;
    }
    setCurrentSize(total);
}

void CompressionModel::beginRun()
{
    // Set first: from here on m_progress turns away a second compress(), even one called by a slot
    // that answers the signals below.
    setProgress(0.0);
    m_savedCopies.clear();
    m_results->replace({});
    m_outcomes->replace({});
    Q_EMIT resultsChanged();
    setFailedCount(0);
    setShowsResults(true);
}

void CompressionModel::addOutcome(CompressionOutcome outcome)
{
    if (outcome.isCompressed()) {
        m_results->append(outcome);
        Q_EMIT resultsChanged();
    } else {
        setFailedCount(m_failedCount + 1);
    }
    m_outcomes->append(std::move(outcome));
    // The signal carries the new entry's index, so it must follow the append: the first photo of a
    // run gives 0.
    Q_EMIT outcomeAdded(m_outcomes->count() - 1);
}

void CompressionModel::finishRun()
{
    imaging::BufferPool::shared().releaseKept();
    // Cleared before the hook runs, so a hook that calls compress() again is not turned away.
    setProgress(std::nullopt);
    if (m_hooks.runFinished)
        m_hooks.runFinished();
}

QCoro::Task<> CompressionModel::compress()
{
    if (m_progress || m_assets.isEmpty())
        co_return;
    const auto keepAlive = weak_from_this().lock();
    const QPointer<CompressionModel> self(this);
    beginRun();

    // The settings of this run: moving the sliders while it goes on changes nothing.
    const double quality = m_quality;
    const double resize = resizeFactor();
    const QList<PhotoAssetPtr> assets = m_assets;
    const int count = int(assets.size());

    // The earlier run's folder is let go: its results are dropped from the model.
    RunFolder::Made made = RunFolder::make();
    m_runFolder = made.folder;
    m_runFolderError = made.error;
    const std::shared_ptr<const RunFolder> folder = std::move(made.folder);
    if (!folder) {
        setFailedCount(count);
        m_outcomes->replace(std::vector<CompressionOutcome>(
            std::size_t(count), CompressionOutcome::unchanged(CompressionOutcome::Cause::NoRunFolder)));
        for (int position = 0; position < count; ++position)
            Q_EMIT outcomeAdded(position);
        finishRun();
        co_return;
    }

    // Several photos are compressed side by side, and while they are the next ones are found and
    // queued behind them, so the engine goes from photo to photo on its own threads. This loop
    // records each outcome in selection order, as soon as it and those before it are known, even
    // while a later photo's file is still being fetched. A run that ends early (its model gone)
    // starts no photo it had not started; the ones in flight finish their files.
    // No more lanes than photos.
    const imaging::OrderedWork photos(std::min(imaging::photosInFlight(), count));
    const imaging::BufferPool::Workers workers(imaging::BufferPool::shared(), photos.lanes());
    struct StopsAtTheEnd {
        imaging::OrderedWork queue;
        ~StopsAtTheEnd() { queue.stop(); }
    } const stopper{photos};
    m_runQueue = photos;
    // One photo more than the lanes, so a lane that frees finds the next one waiting.
    const int ahead = photos.lanes();
    std::deque<QCoro::Task<QueuedPhoto>> queued;
    int asked = 0;
    // Library photos are read from below the library's folder, through no link.
    const QString root = m_library ? m_library->rootPath() : QString();
    for (int position = 0; position < count; ++position) {
        for (; asked < count && asked <= position + ahead; ++asked)
            queued.push_back(findAndQueue(assets.at(asked), folder, asked, photos, quality, resize, root));
        QCoro::Task<QueuedPhoto> next = std::move(queued.front());
        queued.pop_front();
        QueuedPhoto current = co_await std::move(next);
        if (!self)
            co_return;
        if (!current.source) {
            addOutcome(CompressionOutcome::unchanged(CompressionOutcome::Cause::NotOnDevice));
        } else {
            co_await QFuture<void>(current.work);
            if (!self)
                co_return;
            // Never started: the run was stopped, and every later photo is dropped too.
            if (current.work.isCanceled())
                break;
            const CompressionReport report = current.work.result();
            if (report.compressed) {
                auto photo = std::make_shared<URLPhotoAsset>(current.output);
                addOutcome(CompressionOutcome::compressed(
                    CompressedPhoto{libraryOriginal(*current.asset), *current.source, current.output, std::move(photo),
                                    report.originalBytes, report.compressedBytes, report.sourceIdentity},
                    report));
            } else {
                addOutcome(CompressionOutcome::unchanged(CompressionOutcome::Cause::Engine, report));
            }
        }
        setProgress(double(position + 1) / double(count));
        // Photos in flight often end together: their outcomes are recorded one per turn of the
        // event loop, so the window draws between them instead of taking them all in one go.
        if (position + 1 < count) {
            auto later = laterOnGuiThread();
            co_await later;
            if (!self)
                co_return;
        }
    }
    m_runQueue.reset();
    finishRun();
}

void CompressionModel::stopRun()
{
    if (m_runQueue)
        m_runQueue->stop();
}

#include "moc_CompressionModel.cpp"
