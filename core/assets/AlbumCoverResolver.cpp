/*
 * Picks one image for an album without blocking the caller: coverAsset queues resolveCover on a
 * single-thread pool, awaits the future, then yields once more to the GUI thread before returning.
 * A stop request is checked before queuing and again when the pool starts the job; once
 * resolveCover is running it goes through to its result.
 */
#include "core/assets/AlbumCoverResolver.h"

#include "platform/photolibrary/GuiThread.h"
#include "platform/photolibrary/PhotoLibrary.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

AlbumCoverResolver::AlbumCoverResolver()
{
    m_serial.setMaxThreadCount(1);
}

AlbumCoverResolver::~AlbumCoverResolver()
{
    m_serial.waitForDone();
}

std::optional<LibraryAsset> AlbumCoverResolver::resolveCover(const LibraryAlbum &collection)
{
    auto library = collection.library();
    if (!library)
        return std::nullopt;
    FetchOptions options;
    options.mediaType = MediaType::Image;
    options.fetchLimit = 1;
    if (auto key = library->fetchKeyAssets(collection, options).firstObject())
        return key;
    // Only the fallback needs an order: false sorts descending, so with a limit of 1 the one asset
    // fetched is the newest image.
    options.sortDescriptors = {{SortDescriptor::Key::CreationDate, false}};
    return library->fetchAssets(collection, options).firstObject();
}

QCoro::Task<std::optional<LibraryAsset>> AlbumCoverResolver::coverAsset(LibraryAlbum collection, std::stop_token stop)
{
    if (stop.stop_requested())
        co_return std::nullopt;
    QFuture<std::optional<LibraryAsset>> resolving = QtConcurrent::run(&m_serial, [collection, stop] {
        return stop.stop_requested() ? std::nullopt : resolveCover(collection);
    });
    const std::optional<LibraryAsset> cover = co_await resolving;
    // The answer never arrives inside the call that asked, even when the pool was quicker.
    auto later = laterOnGuiThread();
    co_await later;
    co_return cover;
}
