#pragma once
// One photo of a run that became smaller: the library original (or the opened file), the file that was compressed,
// the JPEG written for it and both sizes. Identified by its output file, which is unique.

#include "core/assets/URLPhotoAsset.h"
#include "platform/imaging/FileIdentity.h"
#include "platform/photolibrary/LibraryAsset.h"

#include <QUrl>

struct CompressedPhoto
{
    LibraryAsset original;       // null for an image file opened from outside the library
    QUrl originalURL;
    QUrl outputURL;
    URLPhotoAssetPtr photo;      // the output, shown like any photo
    qint64 originalBytes = 0;
    qint64 compressedBytes = 0;
    imaging::FileIdentity originalIdentity;   // the original as it was read; removal checks it

    [[nodiscard]] const QUrl &id() const { return outputURL; }
};
