// Sample photos for the comparison screens' screenshots: a drawn landscape written as a real
// JPEG at quality 92 and a copy at a quality low enough that the blocks show, and a small
// photo library of two photos of different sizes.

#include "app/screenshot/ComparisonScreenshotFixtures.h"

#include "core/assets/PHPhotoAsset.h"
#include "platform/imaging/codec/JpegEncoder.h"
#include "platform/photolibrary/FetchOptions.h"
#include "platform/photolibrary/PhotoLibrary.h"
#include "screens/comparison/ImageFileInfo.h"
#include "screens/comparison/PhotoVersion.h"

#include <QDir>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QFileInfo>
#include <cmath>
#include <memory>

// Sky, sun, hills and a few trees, with fine grain so the low-quality copy shows its blocks.
QImage Screenshot::landscape(QSize size)
{
    // Four bytes a pixel, so the grain pass at the end can treat each scan line as an array of
    // QRgb.
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    QLinearGradient sky(0, 0, 0, h * 0.6);
    sky.setColorAt(0, QColor(38, 92, 170));
    sky.setColorAt(1, QColor(250, 190, 140));
    p.fillRect(image.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 236, 170));
    p.drawEllipse(QPointF(w * 0.72, h * 0.3), h * 0.07, h * 0.07);
    const QColor hills[] = {QColor(86, 120, 150), QColor(60, 110, 80), QColor(40, 85, 50)};
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath path;
        // The ridges lie at 0.5, 0.62 and 0.74 of the height and are painted back to front, each
        // filled down to the bottom edge so the nearer one covers the one behind. At 1800 pixels
        // high the bases are 900, 1116 and 1332, and the two sines move a crest by at most 0.09 of
        // the height, 162 pixels, either way.
        const double base = h * (0.5 + 0.12 * layer);
        path.moveTo(0, h);
        for (int x = 0; x <= 40; ++x) {
            const double px = w * x / 40.0;
            path.lineTo(px, base - h * 0.06 * std::sin(x * 0.45 + layer * 1.7) - h * 0.03 * std::sin(x * 1.3 + layer));
        }
        path.lineTo(w, h);
        path.closeSubpath();
        p.setBrush(hills[layer]);
        p.drawPath(path);
    }
    // A fixed seed gives the same trees and grain on every run, so repeated screenshots do not
    // differ through the picture.
    QRandomGenerator random(7);
    for (int i = 0; i < 24; ++i) {
        // At 1800 pixels high, y falls between 1296 and 1656 and the size s between 72 and 144.
        const double x = w * random.bounded(1.0), y = h * (0.72 + 0.2 * random.bounded(1.0));
        const double s = h * (0.04 + 0.04 * random.bounded(1.0));
        // The trunk reaches 0.3 s above and below y. The crown, drawn after it, spans from 1.2 s
        // above y down to y and so covers most of the trunk's upper half.
        p.setBrush(QColor(70, 50, 35));
        p.drawRect(QRectF(x - s * 0.08, y - s * 0.3, s * 0.16, s * 0.6));
        p.setBrush(QColor(30 + random.bounded(30), 90 + random.bounded(50), 40));
        p.drawEllipse(QPointF(x, y - s * 0.6), s * 0.45, s * 0.6);
    }
    p.end();
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // bounded(17) gives 0 to 16, so n runs from -8 to 8. All three channels get the same
            // n, which shifts brightness rather than adding coloured specks, and the clamp holds
            // 250 + 8 at 255 instead of wrapping round to 2.
            const int n = int(random.bounded(17)) - 8;
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255), qBound(0, qBlue(c) + n, 255));
        }
    }
    return image;
}

namespace {

bool writeJpeg(const QImage &image, double quality, const QString &path)
{
    const imaging::EncodedJpeg jpeg = imaging::encodeImage(image.convertToFormat(QImage::Format_RGB888),
                                                           imaging::JpegSettings::shipped(quality));
    QFile file(path);
    return !jpeg.isNull() && file.open(QIODevice::WriteOnly)
        && file.write(jpeg.bytes().data(), jpeg.bytes().size()) == jpeg.bytes().size();
}

// Files live as long as the rendering.
QTemporaryDir *folderFor(QObject *owner)
{
    // QTemporaryDir is no QObject and cannot be a child of owner, so the destroyed signal deletes
    // it, which also removes the folder with its files.
    auto *dir = new QTemporaryDir;
    QObject::connect(owner, &QObject::destroyed, [dir] { delete dir; });
    return dir;
}

QVariantMap pair(const Screenshot::Context &context)
{
    QTemporaryDir *dir = folderFor(context.owner);
    // Both files come from this one picture, so they differ only by JPEG quality; the byte counts
    // are read from disk after both writes.
    const QImage picture = Screenshot::landscape({2400, 1800});
    const QString original = dir->filePath(QStringLiteral("IMG_2048.jpg"));
    const QString output = dir->filePath(QStringLiteral("compressed1.jpg"));
    writeJpeg(picture, 0.92, original);
    writeJpeg(picture, 0.08, output);
    return {{QStringLiteral("originalUrl"), QUrl::fromLocalFile(original)},
            {QStringLiteral("outputUrl"), QUrl::fromLocalFile(output)},
            {QStringLiteral("originalBytes"), QFileInfo(original).size()},
            {QStringLiteral("compressedBytes"), QFileInfo(output).size()}};
}

QVariant infoOf(const QUrl &url)
{
    const auto info = ImageFileInfo::loadNow(url.toLocalFile());
    // No info becomes an invalid QVariant, which QML sees as undefined.
    return info ? QVariant::fromValue(*info) : QVariant();
}

} // namespace

QVariantMap Screenshot::comparisonFixture(const Context &context)
{
    return {{QStringLiteral("photo"), pair(context)}};
}

QVariantMap Screenshot::sliderFixture(const Context &context, double split)
{
    // Called once and reused: each call makes a new folder with new files, and the infos have to
    // describe the files in this map.
    const QVariantMap photo = pair(context);
    return {{QStringLiteral("photo"), photo},
            {QStringLiteral("original"), infoOf(photo.value(QStringLiteral("originalUrl")).toUrl())},
            {QStringLiteral("compressed"), infoOf(photo.value(QStringLiteral("outputUrl")).toUrl())},
            {QStringLiteral("hintsDivider"), false},
            {QStringLiteral("split"), split}};
}

QVariantMap Screenshot::viewerFixture(const Context &context, bool original)
{
    return {{QStringLiteral("photo"), pair(context)},
            {QStringLiteral("version"), int(original ? PhotoVersion::Original : PhotoVersion::Compressed)}};
}

QVariantMap Screenshot::resolutionsFixture(const Context &context)
{
    QTemporaryDir *dir = folderFor(context.owner);
    const QString root = dir->filePath(QStringLiteral("Pictures"));
    QDir().mkpath(root + QStringLiteral("/Trip"));
    writeJpeg(Screenshot::landscape({4032, 3024}), 0.9, root + QStringLiteral("/Trip/IMG_0001.jpg"));
    writeJpeg(Screenshot::landscape({1920, 1080}), 0.9, root + QStringLiteral("/Trip/IMG_0002.jpg"));
    // The index and access file sit beside Pictures, not in it, and go away with the temporary
    // folder.
    auto library = PhotoLibrary::create(LibraryConfiguration{root, {}, dir->filePath(QStringLiteral("index")),
                                                             dir->filePath(QStringLiteral("access.ini"))});
    library->setAuthorization(true);
    library->reloadBlocking();
    QList<PHPhotoAssetPtr> photos;
    QList<QObject *> assets;
    // assets holds bare pointers for QML; the shared pointers in photos own the objects, and the
    // connection below keeps copies of them until the owner is destroyed.
    for (const LibraryAsset &asset : library->fetchAssets(FetchOptions::imagesNewestFirst())) {
        photos.append(std::make_shared<PHPhotoAsset>(asset));
        assets.append(photos.constLast().get());
    }
    // The photos and their library stay while the screen shows them.
    QObject::connect(context.owner, &QObject::destroyed, [photos, library] {});
    return {{QStringLiteral("assets"), QVariant::fromValue(assets)}, {QStringLiteral("percentage"), 0.5}};
}
