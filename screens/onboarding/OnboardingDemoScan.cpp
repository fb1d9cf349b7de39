// The onboarding's demo scan: one of the newest photos compressed in memory, shown only when it
// saves at least a fifth. Library answers arrive on the GUI thread; decoding and encoding run
// on the global thread pool and see only byte arrays.

#include "screens/onboarding/OnboardingModel.h"

#include "platform/imaging/WorkThreads.h"
#include "platform/photolibrary/ImageManager.h"
#include "platform/services/Haptics.h"
#include "platform/photolibrary/PhotoLibrary.h"
#include "screens/onboarding/DemoCandidates.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

namespace {
constexpr int demoFetchLimit = 9;
}

// Runs at most one scan per library: m_scanTask stays set after the scan has ended, so one without
// a result is not repeated until followLibrary() clears it. Without access nothing is recorded,
// and a later call can still start the scan.
void OnboardingModel::startDemoScanIfNeeded()
{
    if (!hasLibraryAccess() || m_demo || m_scanTask)
        return;
    m_scanTask = std::make_shared<ScanTask>();
    m_isScanning = true;
    Q_EMIT isScanningChanged();
    Q_EMIT flowChanged();
    // Not awaited: the result comes back through publishScanResult().
    runScan(QPointer<OnboardingModel>(this), m_library, m_scanTask);
}

void OnboardingModel::cancelScan()
{
    // Only raises a flag. The scan looks at it between photos, so a request or encoding already
    // under way runs to its end.
    if (m_scanTask)
        m_scanTask->cancelled = true;
}

// Static and given everything by value, because the scan can outlive the model; the QPointer turns
// null when that happens.
QCoro::Task<void> OnboardingModel::runScan(QPointer<OnboardingModel> model, std::shared_ptr<PhotoLibrary> library,
                                           std::shared_ptr<const ScanTask> task)
{
    auto scan = scanForDemo(std::move(library), task);
    auto result = co_await scan;
    // Tested after the wait, as the model may have been destroyed, finished or given another
    // library in the meantime. A stale result must not reach it.
    if (!model || task->cancelled)
        co_return;
    model->publishScanResult(std::move(result));
}

void OnboardingModel::publishScanResult(std::optional<CompressionDemo> result)
{
    // The screen animates this change with demoSpring().
    m_demo = std::move(result);
    // Changed together with m_demo before any signal, so that a handler calling visibleSteps()
    // never sees a new demo with the old scanning state.
    m_isScanning = false;
    Q_EMIT demoChanged();
    Q_EMIT isScanningChanged();
    Q_EMIT flowChanged();
    // On any other page the demo page just stays in the flow or leaves it, without feedback.
    if (m_step != Demo)
        return;
    if (m_demo)
        Haptics::shared()->play(Haptics::Feedback::Success);
    else
        finish();   // the page waiting for the demo has just left the flow
}

// Works in two passes: the file sizes of all fetched photos first, then reading and encoding for
// the few that choose() picks. Cancelling ends the loops early, and runScan() drops whatever is
// still returned.
QCoro::Task<std::optional<CompressionDemo>> OnboardingModel::scanForDemo(std::shared_ptr<PhotoLibrary> library,
                                                                         std::shared_ptr<const ScanTask> task)
{
    // A fetch before the library's first load would load on this thread.
    if (!library->hasLoaded()) {
        auto loading = library->reload();
        co_await loading;
    }

    const auto fetched = library->fetchAssets(FetchOptions::imagesNewestFirst(demoFetchLimit));
    QList<LibraryAsset> photos;
    QList<DemoCandidates::SizedPhoto> sized;
    // One look-up after another: the library serves the grid's look-ups too.
    for (const auto &asset : fetched) {
        if (task->cancelled)
            break;
        auto sizing = fileSize(asset);
        const qint64 size = co_await sizing;
        // Both lists grow in step, so a position from choose() also finds the asset in `photos`.
        photos.append(asset);
        sized.append({size, asset.pixelWidth(), asset.pixelHeight()});
    }

    const auto candidates = DemoCandidates::choose(sized);
    DemoCandidates::BestSavings best;
    QByteArray bestOriginal;
    QByteArray bestJpeg;
    for (const int candidate : candidates) {
        if (task->cancelled)
            break;
        auto reading = imageData(photos.at(candidate));
        const auto data = co_await reading;
        // An unreadable photo costs only its own turn; the next candidate is still tried.
        if (!data)
            continue;
        QFuture<std::optional<QByteArray>> encoding =
            QtConcurrent::run(imaging::workThreads(), &OnboardingModel::demoJpeg, *data);
        const std::optional<QByteArray> jpeg = co_await encoding;
        if (!jpeg)
            continue;
        // Only the winner's bytes are kept, so previews are made once, after the last attempt.
        if (best.offer(candidate, data->size(), jpeg->size())) {
            bestOriginal = *data;
            bestJpeg = *jpeg;
        }
    }
    // 4,000,000 bytes down to 3,000,000 saves 0.25 and passes; down to 3,600,000 saves 0.1 and
    // gives no demo.
    if (!best.isWorthShowing())
        co_return std::nullopt;
    auto making = makeDemo(std::move(bestOriginal), std::move(bestJpeg));
    auto demo = co_await making;
    co_return demo;
}

QCoro::Task<qint64> OnboardingModel::fileSize(LibraryAsset asset)
{
    const auto library = asset.library();
    // A size of 0 makes choose() leave the photo out.
    if (!library)
        co_return 0;
    const ContentEditingInputRequestOptions localOnly;
    auto request = library->contentEditingInput(asset, localOnly);
    const auto input = co_await request;
    co_return originalFileSize(input);
}

QCoro::Task<std::optional<QByteArray>> OnboardingModel::imageData(LibraryAsset asset)
{
    ImageDataRequestOptions options;
    options.networkAccessAllowed = false;
    options.deliveryMode = ImageDeliveryMode::HighQualityFormat;
    options.version = ImageRequestVersion::Current;
    auto request = ImageManager::defaultManager().imageDataAndOrientation(std::move(asset), options);
    const auto data = co_await request;
    // Missing and empty data become the same answer, so the caller needs one test.
    if (!data || data->data.isEmpty())
        co_return std::nullopt;
    co_return data->data;
}

QCoro::Task<std::optional<CompressionDemo>> OnboardingModel::makeDemo(QByteArray original, QByteArray compressed)
{
    // Captures nothing and receives both arrays as copies, so the worker thread depends on neither
    // the model nor this coroutine's frame.
    const auto make = [](QByteArray original, QByteArray compressed) -> std::optional<CompressionDemo> {
        auto originalPreview = previewImage(original, demoPreviewPixelSize);
        if (!originalPreview)
            return std::nullopt;
        auto compressedPreview = previewImage(compressed, demoPreviewPixelSize);
        if (!compressedPreview)
            return std::nullopt;
        // The counts are those of the full encoded photos, not of the reduced previews.
        return CompressionDemo{std::move(*originalPreview), std::move(*compressedPreview), original.size(),
                               compressed.size()};
    };
    QFuture<std::optional<CompressionDemo>> making =
        QtConcurrent::run(imaging::workThreads(), make, original, compressed);
    auto demo = co_await making;
    co_return demo;
}
