#include "app/screenshot/CompressionScreenshotFixtures.h"

#include "components/ItemSearch.h"
#include "core/assets/PHPhotoAsset.h"
#include "core/compression/CompressionModel.h"
#include "platform/photolibrary/PhotoLibrary.h"
#include "platform/services/ReduceMotion.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A library photo that keeps the questions this screenshot must show unanswered: its size
// (the "Loading" state) or its file (a run that stops at this photo). Held questions are
// answered with nothing when the rendering ends, so every caller hears back.
class HeldPhotoAsset : public PHPhotoAsset
{
public:
    HeldPhotoAsset(LibraryAsset asset, bool holdsSize, bool holdsFile)
        : PHPhotoAsset(std::move(asset)), m_holdsSize(holdsSize), m_holdsFile(holdsFile)
    {
    }
    ~HeldPhotoAsset() override
    {
        for (auto &completion : m_sizes)
            completion(0);
        for (auto &completion : m_files)
            completion(std::nullopt);
    }

    using PhotoAsset::sizeInBytes;
    using PhotoAsset::sourceURL;
    void sizeInBytes(SizeCompletion completion) override
    {
        if (m_holdsSize)
            m_sizes.push_back(std::move(completion));
        else
            PHPhotoAsset::sizeInBytes(std::move(completion));
    }
    void sourceURL(URLCompletion completion) override
    {
        if (m_holdsFile)
            m_files.push_back(std::move(completion));
        else
            PHPhotoAsset::sourceURL(std::move(completion));
    }

private:
    bool m_holdsSize;
    bool m_holdsFile;
    std::vector<SizeCompletion> m_sizes;
    std::vector<URLCompletion> m_files;
};

// The sample photos of one rendering, their library and the model over them, kept until the
// rendering ends.
class SampleSession : public QObject
{
public:
    explicit SampleSession(QObject *owner) : QObject(owner) {}
    ~SampleSession() override
    {
        // The model first: its pending questions are answered while the photos still exist.
        model.reset();
    }

    QTemporaryDir folder;
    std::shared_ptr<PhotoLibrary> library;
    std::shared_ptr<CompressionModel> model;
};

// A landscape-like picture: sky, hills and noise, so JPEG has something to save on.
QImage samplePicture(QSize size, int seed)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, size.height());
    const QColor tops[] = {QColor(70, 130, 200), QColor(240, 150, 90), QColor(90, 70, 160), QColor(60, 160, 170)};
    sky.setColorAt(0, tops[seed % 4]);
    sky.setColorAt(1, QColor(250, 230, 200));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    for (int hill = 0; hill < 3; ++hill) {
        painter.setBrush(QColor(40 + 30 * hill, 110 + 20 * hill + seed * 7 % 40, 60 + 10 * hill));
        const int h = size.height() * (4 + hill) / 10;
        painter.drawEllipse(QPoint(size.width() * ((seed + hill * 3) % 5) / 4, size.height()), size.width() * 2 / 3, h);
    }
    painter.end();
    quint32 noise = 2463534242u + quint32(seed);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            const int d = int(noise % 25) - 12;
            const QRgb p = line[x];
            line[x] = qRgb(std::clamp(qRed(p) + d, 0, 255), std::clamp(qGreen(p) + d, 0, 255), std::clamp(qBlue(p) + d, 0, 255));
        }
    }
    return image;
}

enum class Kind { Shrinks, Flat };

struct SessionOptions {
    std::vector<QSize> sizes;
    Kind kind = Kind::Shrinks;
    bool holdSizes = false;
    int answeredFiles = -1;   // photos whose file is given; the rest hold the run (-1: all)
};

SampleSession *makeSession(const Screenshot::Context &context, const SessionOptions &options)
{
    auto *session = new SampleSession(context.owner);
    const QString root = session->folder.filePath(QStringLiteral("Photos"));
    QDir().mkpath(root);
    for (std::size_t i = 0; i < options.sizes.size(); ++i) {
        const QString name = QStringLiteral("%1/IMG_%2").arg(root).arg(1000 + int(i));
        if (options.kind == Kind::Flat) {
            // A flat picture as a tiny PNG, written at the highest compression (quality 0): no
            // JPEG of it is smaller. At the default level a JPEG of it came out a few percent smaller.
            QImage flat(options.sizes[i], QImage::Format_RGB32);
            flat.fill(QColor(90 + 20 * int(i), 140, 200));
            flat.save(name + QStringLiteral(".png"), "PNG", 0);
        } else {
            samplePicture(options.sizes[i], int(i)).save(name + QStringLiteral(".jpg"), "JPEG", 98);
        }
    }
    session->library = PhotoLibrary::create(LibraryConfiguration{
        root, {}, session->folder.filePath(QStringLiteral("index")), session->folder.filePath(QStringLiteral("access.ini"))});
    session->library->setAuthorization(true);
    session->library->reloadBlocking();

    QList<LibraryAsset> found = session->library->fetchAssets(FetchOptions::imagesNewestFirst()).objects();
    std::sort(found.begin(), found.end(), [](const LibraryAsset &a, const LibraryAsset &b) { return a.fileName() < b.fileName(); });
    QList<PHPhotoAssetPtr> assets;
    for (int i = 0; i < found.size(); ++i) {
        const bool holdsFile = options.answeredFiles >= 0 && i >= options.answeredFiles;
        auto asset = std::make_shared<HeldPhotoAsset>(found[i], options.holdSizes, holdsFile);
        QQmlEngine::setObjectOwnership(asset.get(), QQmlEngine::CppOwnership);
        assets.append(std::move(asset));
    }
    session->model = std::make_shared<CompressionModel>(session->library, assets);
    QQmlEngine::setObjectOwnership(session->model.get(), QQmlEngine::CppOwnership);
    return session;
}

QVariantMap modelProperty(SampleSession *session)
{
    return {{QStringLiteral("model"), QVariant::fromValue(session->model.get())}};
}

// Once the screen exists: an item of it by object name, in the window being rendered.
void whenShown(QObject *owner, const char *objectName, std::function<void(QQuickItem *)> pose)
{
    QTimer::singleShot(300, owner, [name = QString::fromLatin1(objectName), pose = std::move(pose)] {
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            if (auto *quick = qobject_cast<QQuickWindow *>(window)) {
                if (QQuickItem *item = findItemNamed(quick->contentItem(), name)) {
                    pose(item);
                    return;
                }
            }
        }
    });
}

const std::vector<QSize> mixedSizes{{1600, 1200}, {1200, 1600}, {1600, 900}, {1200, 1200}, {1600, 1200}};
const std::vector<QSize> oneSize(5, QSize(1600, 1200));
const std::vector<QSize> smallPhotos(6, QSize(480, 360));

} // namespace

QVariantMap CompressionScreenshots::compressionLoading(const Screenshot::Context &context)
{
    return modelProperty(makeSession(context, {oneSize, Kind::Shrinks, true}));
}

QVariantMap CompressionScreenshots::compressionOneSize(const Screenshot::Context &context)
{
    auto *session = makeSession(context, {oneSize});
    session->model->setResolution(0.5f);
    return modelProperty(session);
}

QVariantMap CompressionScreenshots::compressionSizes(const Screenshot::Context &context)
{
    return modelProperty(makeSession(context, {mixedSizes}));
}

QVariantMap CompressionScreenshots::compressionBubble(const Screenshot::Context &context)
{
    auto *session = makeSession(context, {oneSize});
    session->model->setQuality(0.62f);
    // The bubble as it shows while the thumb moves.
    whenShown(context.owner, "qualitySlider", [](QQuickItem *slider) { slider->setProperty("showsValue", true); });
    return modelProperty(session);
}

QVariantMap CompressionScreenshots::resultsCompressing(const Screenshot::Context &context)
{
    // Two of five photos are done; the third never hands over its file: 40 % for as long
    // as the rendering takes.
    auto *session = makeSession(context, {std::vector<QSize>(5, QSize(480, 360)), Kind::Shrinks, false, 2});
    session->model->compress();
    return modelProperty(session);
}

namespace {

// A finished run. Reduce motion shows every outcome as soon as it is known, so the screen
// has settled within the rendering's wait whatever the number of photos.
QVariantMap settledRun(const Screenshot::Context &context, Kind kind)
{
    ReduceMotion::shared()->setEnabled(true);
    auto *session = makeSession(context, {smallPhotos, kind});
    session->model->compress();
    return modelProperty(session);
}

} // namespace

QVariantMap CompressionScreenshots::resultsSettled(const Screenshot::Context &context)
{
    return settledRun(context, Kind::Shrinks);
}

QVariantMap CompressionScreenshots::resultsNothingSmaller(const Screenshot::Context &context)
{
    return settledRun(context, Kind::Flat);
}

QVariantMap CompressionScreenshots::resultsSaving(const Screenshot::Context &context)
{
    // A real save of a few photos ends within milliseconds; the button is shown as it looks
    // while its save runs.
    const QVariantMap properties = settledRun(context, Kind::Shrinks);
    whenShown(context.owner, "resultsScreen", [](QQuickItem *screen) { screen->setProperty("savingRemoval", true); });
    return properties;
}

QVariantMap CompressionScreenshots::confetti(const Screenshot::Context &context)
{
    return {{QStringLiteral("time"), context.time}};
}
