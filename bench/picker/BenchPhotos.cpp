/*
 * Makes two sets of JPEG test photos on disk and points the cache at a folder for the run. Each
 * set has a .complete marker: when it exists the set is used as it is, otherwise the folder is
 * deleted, the photos are written and the marker is created last. An interrupted run therefore
 * leaves no marker, and the next one starts over. Colours, names and modification times follow
 * from the photo number, not from the clock.
 */
#include "bench/picker/BenchPhotos.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <cstdio>
#include <numeric>

namespace {

bool writeJpeg(const QString &path, const QImage &image, int quality, const QDateTime &modified)
{
    QImageWriter writer(path, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(image))
        return false;
    QFile file(path);
    // setFileTime needs an open file. ReadWrite keeps the JPEG just written, where WriteOnly alone
    // would truncate it.
    return file.open(QIODevice::ReadWrite) && file.setFileTime(modified, QFileDevice::FileModificationTime);
}


}

QString BenchPhotos::baseDirectory()
{
    // A relative path is resolved against the working directory, so a run started elsewhere makes
    // its own library.
    return QDir(qEnvironmentVariable("PELORIN_BENCH_DIR", QStringLiteral("bench/out/picker"))).absolutePath();
}

QString BenchPhotos::ensureLibrary()
{
    const QString root = baseDirectory() + QStringLiteral("/library10k");
    const QString done = root + QStringLiteral("/.complete");
    // Only the marker is checked, so new counts or image settings take effect once the old folder
    // is deleted.
    if (QFile::exists(done))
        return root;
    std::fprintf(stderr, "making %d photos under %s\n", libraryPhotos, qPrintable(root));
    QDir(root).removeRecursively();
    const QDateTime newest = QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC);
    QList<int> numbers(libraryPhotos);
    std::iota(numbers.begin(), numbers.end(), 0);
    // Blocks until every photo is written, so the marker cannot come too early. Calls run on
    // several threads, each writing its own file. Photos 1000 to 1249 go to Folder 1, 1250 starts
    // Folder 2 and 9999 lands in Folder 36.
    QtConcurrent::blockingMap(numbers, [&](int n) {
        // The first 1,000 form one big album; the rest fill folders of 250.
        const QString folder = n < bigAlbumPhotos ? QString::fromLatin1(bigAlbumName)
                                                  : QStringLiteral("Folder %1").arg((n - bigAlbumPhotos) / folderPhotos + 1);
        const QString dir = root + QLatin1Char('/') + folder;
        QDir().mkpath(dir);
        QImage image(32, 24, QImage::Format_RGB888);
        image.fill(QColor::fromHsv(n % 360, 150, 200));
        const QString path = dir + QStringLiteral("/IMG_%1.jpg").arg(n, 5, 10, QLatin1Char('0'));
        // One minute apart, so the big album holds the newest photos.
        if (!writeJpeg(path, image, 80, newest.addSecs(-60 * n)))
            qFatal("cannot write %s", qPrintable(path));
    });
    QFile marker(done);
    if (!marker.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(done));
    return root;
}

QString BenchPhotos::ensureCameraPhotos()
{
    const QString root = baseDirectory() + QStringLiteral("/camera9");
    const QString done = root + QStringLiteral("/.complete");
    if (QFile::exists(done))
        return root;
    std::fprintf(stderr, "making nine 12-megapixel photos under %s\n", qPrintable(root));
    QDir(root).removeRecursively();
    QDir().mkpath(root);
    const QDateTime newest = QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC);
    for (int n = 0; n < 9; ++n) {
        const QString path = root + QStringLiteral("/IMG_%1.jpg").arg(n + 1, 4, 10, QLatin1Char('0'));
        if (!writeJpeg(path, cameraLikeImage(QSize(4032, 3024), n), 95, newest.addSecs(-3600 * n)))
            qFatal("cannot write %s", qPrintable(path));
    }
    QFile marker(done);
    if (!marker.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(done));
    return root;
}

QImage BenchPhotos::cameraLikeImage(QSize size, int seed)
{
    QImage image(size, QImage::Format_RGB888);
    // A fixed seed repeats the same image; adding or reordering draws changes all that follow.
    QRandomGenerator random(quint32(seed * 7919 + 1));
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor::fromHsv((200 + seed * 9) % 360, 120, 230));
    sky.setColorAt(1, QColor::fromHsv((30 + seed * 13) % 360, 90, 120));
    painter.fillRect(image.rect(), sky);
    for (int i = 0; i < 60; ++i) {
        painter.setBrush(QColor::fromHsv(int(random.bounded(360)), 140, int(random.bounded(80, 255))));
        painter.setPen(Qt::NoPen);
        const int w = int(random.bounded(size.width() / 6)) + 40;
        painter.drawEllipse(int(random.bounded(size.width())), int(random.bounded(size.height())), w, w * 2 / 3);
    }
    painter.end();
    for (int y = 0; y < size.height(); ++y) {
        uchar *line = image.scanLine(y);
        // Adds -8 to 8 to each colour byte, leaving row padding alone. The clamp stops
        // wrap-around: 3 - 8 gives 0, not 251.
        for (int x = 0; x < 3 * size.width(); ++x)
            line[x] = uchar(std::clamp(int(line[x]) + int(random.bounded(17)) - 8, 0, 255));
    }
    return image;
}

void BenchPhotos::useCacheDirectory(int argc, char **argv, const QTemporaryDir &fresh)
{
    QString cacheDir = fresh.path();
    // Stops one short so that a value always follows; the last --cache wins.
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "--cache") == 0)
            cacheDir = QString::fromLocal8Bit(argv[i + 1]);
    }
    QDir().mkpath(cacheDir);
    qputenv("XDG_CACHE_HOME", QFile::encodeName(QDir(cacheDir).absolutePath()));
}
