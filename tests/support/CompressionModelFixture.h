#pragma once
// A photo library in a temporary folder, filled with real JPEG files, for the compression
// model's tests.

#include "core/assets/PHPhotoAsset.h"
#include "core/compression/CompressionModel.h"
#include "platform/photolibrary/PhotoLibrary.h"
#include "platform/preferences/Preferences.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// Runs the models of this test finished, as the window's run hook would count them.
inline int &finishedRuns()
{
    static int runs = 0;
    return runs;
}

// Hooks like the window's: every finished run is counted, and saves read the keep-date setting.
inline CompressionModelHooks countingHooks()
{
    return {[] { ++finishedRuns(); },
            [] { return Preferences::shared()->keepOriginalDate(); }};
}

// Answers the library's deletion confirmation as the test says and counts the questions.
class RecordingDeletionPrompt : public DeletionPrompt
{
public:
    bool confirm = true;
    int questions = 0;
    QList<LibraryAsset> lastAssets;
    void confirmDeletion(const QList<LibraryAsset> &assets, std::function<void(bool)> answer) override
    {
        ++questions;
        lastAssets = assets;
        answer(confirm);
    }
    QStringList lastFiles;
    void confirmFileDeletion(const QStringList &paths, std::function<void(bool)> answer) override
    {
        ++questions;
        lastFiles = paths;
        answer(confirm);
    }
};

class TestPhotoLibrary
{
public:
    TestPhotoLibrary()
    {
        QDir(folder.path()).mkpath(QStringLiteral("photos"));
        QDir(folder.path()).mkpath(QStringLiteral("cloud"));
    }

    QString rootPath() const { return folder.filePath(QStringLiteral("photos")); }
    QString cloudPath() const { return folder.filePath(QStringLiteral("cloud")); }
    QString pathInRoot(const QString &name) const { return rootPath() + QLatin1Char('/') + name; }

    // A noisy photo stored at quality 100: re-encoding it at 0.8 always makes it smaller.
    static void writeLargeJpeg(const QString &path, QSize size = {320, 240})
    {
        QImage image(size, QImage::Format_RGB32);
        auto *random = QRandomGenerator::global();
        for (int y = 0; y < size.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < size.width(); ++x)
                line[x] = qRgb(int(random->bounded(256)), (x * 255) / size.width(), (y * 255) / size.height());
        }
        ASSERT_TRUE(image.save(path, "JPEG", 100)) << path.toStdString();
    }

    // A flat picture as a PNG of a few hundred bytes: no JPEG of it is ever smaller.
    static void writeUnshrinkablePhoto(const QString &path)
    {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(QColor(90, 140, 200));
        ASSERT_TRUE(image.save(path, "PNG")) << path.toStdString();
    }

    // A smooth picture of this size: cheap to make even at camera sizes.
    static void writeGradientJpeg(const QString &path, QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < size.width(); ++x)
                line[x] = qRgb((x * 7) & 255, (y * 5) & 255, ((x + y) * 3) & 255);
        }
        ASSERT_TRUE(image.save(path, "JPEG", 100)) << path.toStdString();
    }

    std::shared_ptr<PhotoLibrary> open()
    {
        library = PhotoLibrary::create(LibraryConfiguration{
            rootPath(), cloudPath(), folder.filePath(QStringLiteral("index")),
            folder.filePath(QStringLiteral("access.ini"))});
        library->setAuthorization(true);
        library->setDeletionPrompt(deletionPrompt);
        library->reloadBlocking();
        return library;
    }

    // Every photo of the library (cloud ones included), ordered by file name.
    QList<PHPhotoAssetPtr> assetsByName() const
    {
        library->reloadBlocking();
        QList<LibraryAsset> found = library->fetchAssets(FetchOptions::imagesNewestFirst()).objects();
        std::sort(found.begin(), found.end(),
                  [](const LibraryAsset &a, const LibraryAsset &b) { return a.fileName() < b.fileName(); });
        QList<PHPhotoAssetPtr> assets;
        for (const LibraryAsset &asset : found)
            assets.append(std::make_shared<PHPhotoAsset>(asset));
        return assets;
    }

    QStringList identifiers() const
    {
        library->reloadBlocking();
        QStringList ids;
        for (const LibraryAsset &asset : library->fetchAssets(FetchOptions::imagesNewestFirst()))
            ids.append(asset.localIdentifier());
        return ids;
    }

    QTemporaryDir folder;
    std::shared_ptr<PhotoLibrary> library;
    std::shared_ptr<RecordingDeletionPrompt> deletionPrompt = std::make_shared<RecordingDeletionPrompt>();
};
