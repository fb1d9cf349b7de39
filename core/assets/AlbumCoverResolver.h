#pragma once
// Decides which photo is an album's cover: its key photo, else its newest image. Runs its
// library fetches one album at a time on a thread of its own, off the GUI thread.

#include "platform/photolibrary/LibraryAlbum.h"
#include "platform/photolibrary/LibraryAsset.h"

#include <QThreadPool>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stop_token>

class AlbumCoverResolver
{
public:
    AlbumCoverResolver();
    ~AlbumCoverResolver();   // waits for a resolution still running

    // None when stopped before it began, or when the album holds no image. The awaiting
    // coroutine resumes on the GUI thread.
    QCoro::Task<std::optional<LibraryAsset>> coverAsset(LibraryAlbum collection, std::stop_token stop = {});

    // The same choice made on the calling thread.
    [[nodiscard]] static std::optional<LibraryAsset> resolveCover(const LibraryAlbum &collection);

private:
    QThreadPool m_serial;
};
