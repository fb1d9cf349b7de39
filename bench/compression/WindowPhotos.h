#pragma once
// A library's photos, newest first, as the objects the compression screen is given; owned here
// for as long as the window shows them.

#include "core/assets/PHPhotoAsset.h"
#include "platform/photolibrary/PhotoLibrary.h"

#include <QList>
#include <QQmlEngine>

struct WindowPhotos {
    QList<QObject *> objects;
    QList<PHPhotoAssetPtr> owned;

    explicit WindowPhotos(PhotoLibrary &library)
    {
        for (const LibraryAsset &asset : library.fetchAssets(FetchOptions::imagesNewestFirst())) {
            auto photo = std::make_shared<PHPhotoAsset>(asset);
            QQmlEngine::setObjectOwnership(photo.get(), QQmlEngine::CppOwnership);
            objects.append(photo.get());
            owned.append(std::move(photo));
        }
    }
};
