#pragma once
// Locating a photo's original file, and downloading it from cloud storage when asked to.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

struct ContentEditingInputRequestOptions
{
    // Off: only a file already on this device is answered. On: a photo that is only in cloud
    // storage is first copied into the library, with progress.
    bool networkAccessAllowed = false;
    // Called on the GUI thread with values from 0 to 1 while a download runs.
    std::function<void(double progress)> progressHandler;
    // Adjustment data is always accepted: the folder library keeps no edits, so the file
    // answered is always the original.
};

struct ContentEditingInput
{
    // The photo's original file on this device; none when it is only in cloud storage (and
    // network access was off) or could not be downloaded.
    std::optional<QUrl> fullSizeImageURL;
    QByteArray format;        // "jpeg", "heif", … as the file's contents say; empty when unknown
    QDateTime creationDate;   // as the asset has it
    bool isInCloud = false;   // the photo has no file on this device (before any download)
    QString error;            // why there is no file, for logs and tests; never shown
};

// Called exactly once, on the GUI thread: none when the request was cancelled or the asset is
// not (or no longer) in the library.
using ContentEditingCompletion = std::function<void(const std::optional<ContentEditingInput> &input)>;

// The size of the original file an input points to; 0 when there is none on this device or it
// is no regular file (any more).
[[nodiscard]] qint64 originalFileSize(const std::optional<ContentEditingInput> &input);
