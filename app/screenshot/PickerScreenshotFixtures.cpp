#include "app/screenshot/PickerScreenshotFixtures.h"

#include "core/assets/AssetsFileSizeCacheManager.h"
#include "platform/photolibrary/PhotoLibrary.h"
#include "screens/picker/PhotoPickerModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThreadPool>
#include <qcoro/qcorotask.h>

namespace {

// The sample library and what the picker needs beside it, removed when the rendering ends.
class SampleLibrary : public QObject
{
public:
    // The cache file's path comes from dir, which is therefore declared before sizes. Both folders
    // are created even if no photo is written, so the empty fixture still has a real, empty root.
    explicit SampleLibrary(QObject *owner)
        : QObject(owner)
        , sizes(QUrl::fromLocalFile(dir.filePath(QStringLiteral("cache.json"))))
    {
        QDir(dir.path()).mkpath(QStringLiteral("root"));
        QDir(dir.path()).mkpath(QStringLiteral("cloud"));
    }

    ~SampleLibrary() override
    {
        // The held threads go back to the library before its folders go.
        held.release(holding);
        PhotoLibrary::fileThreadPool()->waitForDone();
    }

    // Every file thread of the libraries waits until this sample is gone.
    void holdFileThreads()
    {
        QThreadPool *pool = PhotoLibrary::fileThreadPool();
        holding = pool->maxThreadCount();
        QSemaphore started;
        for (int i = 0; i < holding; ++i) {
            pool->start([this, &started] {
                started.release();
                held.acquire();
            });
        }
        started.acquire(holding);
    }

    [[nodiscard]] QString root() const { return dir.filePath(QStringLiteral("root")); }
    [[nodiscard]] QString cloud() const { return dir.filePath(QStringLiteral("cloud")); }

    // The test is whether a value was given, not whether it is true: false still reaches
    // setAuthorization and refuses access, while nullopt leaves the library's authorization as it
    // was created.
    std::shared_ptr<PhotoLibrary> open(std::optional<bool> allowed)
    {
        LibraryConfiguration configuration;
        configuration.rootPath = root();
        configuration.cloudPath = cloud();
        configuration.indexDirectory = dir.filePath(QStringLiteral("index"));
        configuration.settingsFile = dir.filePath(QStringLiteral("library.ini"));
        library = PhotoLibrary::create(configuration);
        if (allowed)
            library->setAuthorization(*allowed);
        return library;
    }

    QTemporaryDir dir;
    AssetsFileSizeCacheManager sizes;
    std::shared_ptr<PhotoLibrary> library;
    QSemaphore held;
    int holding = 0;
};

// A landscape with its own sky, sun and hills: something that looks like a photo in a cell.
QImage landscape(int seed, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Steps of 47 degrees keep neighbouring seeds apart in colour and wrap at 360: seed 1 gives
    // 47, seed 8 gives 376 - 360 = 16.
    const int hue = (seed * 47) % 360;
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor::fromHsv(hue, 120, 240));
    sky.setColorAt(1, QColor::fromHsv((hue + 30) % 360, 60, 255));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromHsv((hue + 180) % 360, 90, 255));
    // The radius is 8, 11 or 14 percent of the width, which is 64, 88 or 112 pixels at 800 wide.
    const qreal sun = size.width() * (0.08 + 0.03 * (seed % 3));
    painter.drawEllipse(QPointF(size.width() * (0.2 + 0.15 * (seed % 5)), size.height() * 0.3), sun, sun);
    // Drawn from back to front: each layer starts lower and is darker, so it covers the foot of
    // the one before. At 600 high the base lines are 330, 414 and 498, each moved by at most 42
    // pixels.
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath hills;
        const qreal base = size.height() * (0.55 + 0.14 * layer);
        hills.moveTo(0, size.height());
        for (int x = 0; x <= 8; ++x) {
            const qreal wobble = std::sin((x + seed * 1.7 + layer * 2.3) * 1.1) * size.height() * 0.07;
            hills.lineTo(size.width() * x / 8.0, base + wobble);
        }
        hills.lineTo(size.width(), size.height());
        hills.closeSubpath();
        painter.setBrush(QColor::fromHsv((hue + 90 + 20 * layer) % 360, 110 + 40 * layer, 170 - 40 * layer));
        painter.drawPath(hills);
    }
    return image;
}

// Photos taken a day apart, newest last in the list, so the grid shows them in reverse.
void writePhotos(const QString &folder, const QStringList &relativePaths, int firstSeed)
{
    // firstSeed also sets the age of the batch, which keeps the albums' dates apart. Nine photos
    // from seed 0 are 9 to 1 days old, and seven from seed 20 are 27 to 21 days old.
    const QDateTime start = QDateTime::currentDateTime().addDays(-relativePaths.size() - firstSeed);
    for (int i = 0; i < relativePaths.size(); ++i) {
        const QString path = folder + QLatin1Char('/') + relativePaths.at(i);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImageWriter writer(path, "jpeg");
        writer.setQuality(80 + (i % 4) * 5);
        // Every third photo is upright, so the grid has to crop both shapes.
        const QSize size = (i % 3 == 2) ? QSize(600, 800) : QSize(800, 600);
        if (!writer.write(landscape(firstSeed + i, size)))
            continue;
        // The date is set after the picture is written, as writing would renew it. ReadWrite opens
        // the file without truncating it, which WriteOnly alone would do.
        QFile file(path);
        if (file.open(QIODevice::ReadWrite))
            file.setFileTime(start.addDays(i), QFileDevice::FileModificationTime);
    }
}

// Counts from 4001, so names("Holiday", 2) gives Holiday/IMG_4001.jpg and Holiday/IMG_4002.jpg. An
// empty folder name puts the files directly in the root. File names repeat between albums; only
// the path is unique.
QStringList names(const QString &folder, int count)
{
    QStringList result;
    for (int i = 1; i <= count; ++i)
        result << QStringLiteral("%1IMG_%2.jpg").arg(folder.isEmpty() ? QString() : folder + QLatin1Char('/')).arg(4000 + i);
    return result;
}

PhotoPickerModel *loadedModel(SampleLibrary *sample, std::optional<bool> allowed)
{
    auto *model = new PhotoPickerModel(sample->open(allowed), sample->sizes, sample);
    // Loaded before the screen exists, so the picture shows the loaded state.
    QCoro::waitFor(model->loadLibrary());
    return model;
}

// Every shown photo's size, read on the library's file threads, so the cells show them.
void waitForSizes(PhotoPickerModel *model)
{
    for (const auto &photo : model->assets())
        model->requestSize(photo);
    QElapsedTimer waited;
    waited.start();
    while (model->sizes().size() < model->assets().size() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

SampleLibrary *sampleWithAlbums(const Screenshot::Context &context)
{
    auto *sample = new SampleLibrary(context.owner);
    writePhotos(sample->root(), names(QStringLiteral("Holiday"), 9), 0);
    writePhotos(sample->root(), names(QStringLiteral("Garden"), 7), 20);
    writePhotos(sample->root(), names(QStringLiteral("Family"), 6), 40);
    writePhotos(sample->root(), names(QString(), 8), 60);
    return sample;
}

} // namespace

namespace PickerScreenshotFixtures {

QVariantMap grid(const Screenshot::Context &context)
{
    auto *sample = sampleWithAlbums(context);
    // One photo near the top only in cloud storage: its cell shows the globe.
    writePhotos(sample->cloud(), {QStringLiteral("Holiday/IMG_5001.jpg")}, 3);
    auto *model = loadedModel(sample, true);
    waitForSizes(model);
    const auto &photos = model->assets();
    for (const int index : {1, 4, 5}) {
        if (index < photos.size())
            QCoro::waitFor(model->toggle(photos.at(index)));
    }
    return {{QStringLiteral("model"), QVariant::fromValue(model)}};
}

QVariantMap albums(const Screenshot::Context &context)
{
    auto *model = loadedModel(sampleWithAlbums(context), true);
    return {{QStringLiteral("model"), QVariant::fromValue(model)}, {QStringLiteral("showsAlbums"), true}};
}

// The photos are written here too, so it is the refused access that decides what the screen shows,
// not a lack of files.
QVariantMap denied(const Screenshot::Context &context)
{
    auto *model = loadedModel(sampleWithAlbums(context), false);
    return {{QStringLiteral("model"), QVariant::fromValue(model)}};
}

QVariantMap empty(const Screenshot::Context &context)
{
    auto *model = loadedModel(new SampleLibrary(context.owner), true);
    return {{QStringLiteral("model"), QVariant::fromValue(model)}};
}

QVariantMap download(const Screenshot::Context &context)
{
    auto *sample = sampleWithAlbums(context);
    writePhotos(sample->cloud(), {QStringLiteral("Holiday/IMG_5000.jpg")}, 80);
    auto *model = loadedModel(sample, true);
    PHPhotoAssetPtr cloudPhoto;
    for (const auto &photo : model->assets()) {
        if (photo->asset().fileName() == QLatin1String("IMG_5000.jpg"))
            cloudPhoto = photo;
    }
    // The grid's sizes first: they are read on the library's file threads, which the
    // download then waits for.
    waitForSizes(model);
    // However fast the disk, the copy must still be under way when the picture is taken: the
    // library's file threads are kept busy until the rendering ends, so the download waits
    // with its overlay up.
    sample->holdFileThreads();
    if (cloudPhoto)
        model->download(cloudPhoto);
    return {{QStringLiteral("model"), QVariant::fromValue(model)}};
}

} // namespace PickerScreenshotFixtures
