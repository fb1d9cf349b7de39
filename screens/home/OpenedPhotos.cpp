/*
 * Turns URLs handed to the application into batches of photo assets and gives them out one at a
 * time. open() keeps the local files and starts prepare(), which reads headers on a worker pool
 * and then queues the batch in m_ready. takeSelection() removes from the front of that queue, and
 * pendingChanged tells the taker to look.
 */
#include "screens/home/OpenedPhotos.h"

#include "core/assets/URLPhotoAsset.h"
#include "platform/imaging/ImageDecoder.h"
#include "platform/imaging/SourceFile.h"
#include "platform/imaging/WorkThreads.h"
#include "platform/photolibrary/PhotoLibrary.h"

#include <QCoreApplication>
#include <QFuture>
#include <QPointer>
#include <QQmlEngine>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

OpenedPhotos::OpenedPhotos(QObject *parent)
    : QObject(parent)
{
}

OpenedPhotos *OpenedPhotos::shared()
{
    static auto *instance = new OpenedPhotos(QCoreApplication::instance());
    return instance;
}

OpenedPhotos *OpenedPhotos::create(QQmlEngine *, QJSEngine *)
{
    auto *instance = shared();
    // Without this the QML engine would own the singleton and could delete an instance that C++
    // callers share.
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}

bool OpenedPhotos::acceptsDrop(const QList<QUrl> &urls)
{
    return std::any_of(urls.cbegin(), urls.cend(), [](const QUrl &url) { return url.isLocalFile(); });
}

bool OpenedPhotos::open(const QList<QUrl> &urls)
{
    QList<QUrl> files;
    for (const QUrl &url : urls) {
        if (url.isLocalFile())
            files.append(url);
    }
    if (files.isEmpty())
        return false;
    prepare(std::move(files));
    return true;
}

QCoro::Task<> OpenedPhotos::prepare(QList<QUrl> files)
{
    const QPointer<OpenedPhotos> self(this);
    // Headers only, but still reads of files that may sit on a slow disk or a network share.
    // A link the user named stands for its photo (found here too, off the GUI thread).
    using Found = QList<std::pair<QUrl, QSize>>;
    QFuture<Found> reading = QtConcurrent::run(imaging::workThreads(), [files] {
        Found found;
        for (const QUrl &file : files) {
            const QString path = imaging::namedFile(file.toLocalFile());
            const auto header = imaging::readHeader(path);
            found.append({QUrl::fromLocalFile(path), header ? header->size : QSize()});
        }
        return found;
    });
    const Found found = co_await reading;
    // The object may have been destroyed during the read; m_ready is out of reach then.
    if (!self)
        co_return;
    QList<PhotoAssetPtr> photos;
    for (const auto &[file, size] : found)
        photos.append(std::make_shared<URLPhotoAsset>(file, size));
    // Each open() runs its own read, so a small later batch can queue before a slow earlier one.
    m_ready.append(std::move(photos));
    if (m_ready.size() == 1)
        Q_EMIT pendingChanged();
}

CompressionSelection *OpenedPhotos::takeSelection()
{
    if (m_ready.isEmpty())
        return nullptr;
    auto *selection = new CompressionSelection(PhotoLibrary::shared(), m_ready.takeFirst(), this);
    // Sent even while batches remain: with two ready, pending stays true, yet listeners are
    // prompted to look again.
    Q_EMIT pendingChanged();
    return selection;
}

#include "moc_OpenedPhotos.cpp"
