#pragma once
// What an image or image-data request asks for, and what comes back with each answer.

#include "platform/photolibrary/LibraryTypes.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

struct ImageRequestOptions
{
    ImageDeliveryMode deliveryMode = ImageDeliveryMode::Opportunistic;
    ImageResizeMode resizeMode = ImageResizeMode::Fast;
    // Off: a photo that is only in cloud storage gets at most a cached thumbnail.
    bool networkAccessAllowed = false;
};

struct ImageResultInfo
{
    bool cancelled = false;   // the request was cancelled: no image, and nothing follows
    bool degraded = false;    // a quick image; the final one follows
    bool inCloud = false;     // no image because the photo is not on this device
    QString error;            // why there is no image; never shown
};

// Called on the GUI thread, once or (opportunistic delivery) twice; a null image means none.
using ImageResultHandler = std::function<void(const QImage &image, const ImageResultInfo &info)>;

struct ImageDataRequestOptions
{
    ImageDeliveryMode deliveryMode = ImageDeliveryMode::HighQualityFormat;
    ImageRequestVersion version = ImageRequestVersion::Current;
    bool networkAccessAllowed = false;
};

struct ImageData
{
    QByteArray data;        // the file's bytes, as stored
    QByteArray format;      // "jpeg", "heif", "png", …
    int orientation = 1;    // EXIF orientation 1…8 that displaying the data needs
};

// Called exactly once on the GUI thread: none when there is no data (cloud only, unreadable,
// cancelled).
using ImageDataResultHandler = std::function<void(const std::optional<ImageData> &data, const ImageResultInfo &info)>;

// How one image request was answered, for benchmarks and tests that check what a screen makes
// the machine decode.
struct ImageRequestReport
{
    // Cancelled: dropped by its worker before anything was decoded.
    enum class Answer { Cached, Decoded, Failed, Cancelled };
    Answer answer = Answer::Failed;
    QString path;       // the file read; empty when there was none
    QSize target;       // the size asked for
    QSize picture;      // the whole picture, as the library recorded it
    QSize needed;       // the whole picture's size the target asked for
    QSize decoded;      // what the decoder made (Decoded only): DCT scaling shows here
    // Decoded only: the request was cancelled while it decoded, so the picture went to nobody
    // (and was not written back to the shared thumbnails).
    bool cancelled = false;
};

// Called on the worker thread that answered, once per request.
using ImageRequestObserver = std::function<void(const ImageRequestReport &report)>;
