// The original file of a photo: where it is on this device, and its download from cloud storage.

#include "platform/photolibrary/PhotoLibrary.h"

#include "platform/photolibrary/CallbackAwaitable.h"
#include "platform/photolibrary/ChangeTransaction.h"
#include "platform/photolibrary/FileDownload.h"
#include "platform/photolibrary/FileSystem.h"
#include "platform/photolibrary/GuiThread.h"
#include "platform/photolibrary/LibraryState.h"

#include <QThreadPool>

// Answers with a photo's original file, found below the root or first copied there from cloud
// storage. Each request is an entry in d->editing: a pool thread looks for the file, and its
// answer is posted to the GUI thread, where the completion runs. A cancel takes the entry out and
// posts an empty answer by the same route. Both routes test and set the answered flag in code
// posted to the GUI thread, so the first to run there calls the completion and the other does
// nothing.
RequestID PhotoLibrary::requestContentEditingInput(const LibraryAsset &asset, ContentEditingInputRequestOptions options,
                                                   ContentEditingCompletion completion)
{
    const RequestID id = nextRequestID();
    auto request = std::make_shared<EditingRequest>();
    request->completion = std::move(completion);
    request->progress = std::move(options.progressHandler);
    {
        // Registered before any work starts, so a cancel with the returned id can find the
        // request.
        std::lock_guard lock(d->mutex);
        d->editing.insert(id, request);
    }
    std::weak_ptr<PhotoLibrary> weakSelf = weak_from_this();
    // The posted answer holds the library weakly but the request strongly: the completion is still
    // called if the library has gone by then, and only the removal from d->editing is skipped.
    auto deliver = [weakSelf, id, request](std::optional<ContentEditingInput> input) {
        postToGuiThread([weakSelf, id, request, input = std::move(input)] {
            if (auto self = weakSelf.lock()) {
                std::lock_guard lock(self->d->mutex);
                self->d->editing.remove(id);
            }
            if (request->answered)
                return;
            request->answered = true;
            request->completion(input);
        });
    };

    if (!d->owns(asset)) {
        deliver(std::nullopt);
        return id;
    }
    auto self = shared_from_this();
    const bool network = options.networkAccessAllowed;
    // The strong self keeps the library and its state alive until the work ends, even through a
    // long download.
    fileThreadPool()->start([self, asset, request, network, deliver] {
        LibraryState &d = *self->d;
        const auto record = d.loadedRecord(asset.localIdentifier());
        // A photo the last load doesn't list falls back on the record the asset carries.
        const AssetRecord *known = record ? record.get() : asset.record();
        ContentEditingInput input;
        input.format = known->format;
        input.creationDate = known->creationDate();
        const QString local = d.root + QLatin1Char('/') + known->relativePath;
        // The disk decides here, not the record, so a file deleted or added since the last load is
        // noticed.
        auto status = FileSystem::status(local);
        if (status && status->kind == FileSystem::Status::Kind::File) {
            input.fullSizeImageURL = QUrl::fromLocalFile(local);
            deliver(input);
            return;
        }
        const QString cloud = d.cloud.isEmpty() ? QString() : d.cloud + QLatin1Char('/') + known->relativePath;
        const auto cloudStatus = cloud.isEmpty() ? std::nullopt : FileSystem::status(cloud);
        input.isInCloud = cloudStatus && cloudStatus->kind == FileSystem::Status::Kind::File;
        if (!input.isInCloud) {
            // Failures answer with an input that has an error and no URL; an empty answer means a
            // cancel or another library's asset.
            input.error = QStringLiteral("the photo's file is gone");
            deliver(input);
            return;
        }
        if (!network) {
            input.error = QStringLiteral("the photo is only in cloud storage");
            deliver(input);
            return;
        }
        std::weak_ptr<EditingRequest> weakRequest = request;
        auto progress = [weakRequest](double fraction) {
            postToGuiThread([weakRequest, fraction] {
                auto request = weakRequest.lock();
                if (request && !request->answered && !request->cancelled.load() && request->progress)
                    request->progress(fraction);
            });
        };
        const FileDownload::Result copied = FileDownload::copy(cloud, local, progress, request->cancelled);
        // A cancelled copy must not be reported as a failed one, which could reach the GUI thread
        // before the cancel's own answer.
        if (request->cancelled.load())
            return;   // already answered by the cancel
        if (!copied.ok) {
            input.error = copied.error;
            deliver(input);
            return;
        }
        {
            std::lock_guard lock(d.mutex);
            // Swaps in a snapshot that knows the local copy, so no new scan is needed; without a
            // loaded snapshot there is nothing to update.
            if (d.snapshot)
                d.snapshot = d.snapshot->withLocalCopy(known->identifier, FileSystem::status(local) ? FileSystem::status(local)->size : 0);
        }
        input.fullSizeImageURL = QUrl::fromLocalFile(local);
        input.error.clear();
        deliver(input);
    });
    return id;
}

// Taking the entry out makes a second cancel, or one after the answer, do nothing.
void PhotoLibrary::cancelContentEditingInputRequest(RequestID requestID)
{
    std::shared_ptr<EditingRequest> request;
    {
        std::lock_guard lock(d->mutex);
        request = d->editing.take(requestID);
    }
    if (!request)
        return;
    request->cancelled = true;
    postToGuiThread([request] {
        if (request->answered)
            return;
        request->answered = true;
        request->completion(std::nullopt);
    });
}

// The request's id is dropped here, so whoever awaits this has no means to cancel the download.
QCoro::Task<std::optional<ContentEditingInput>> PhotoLibrary::contentEditingInput(LibraryAsset asset,
                                                                                  ContentEditingInputRequestOptions options)
{
    auto self = shared_from_this();
    auto awaitable = CallbackAwaitable<std::optional<ContentEditingInput>>(
        [self, asset, options](std::function<void(std::optional<ContentEditingInput>)> report) {
            self->requestContentEditingInput(asset, options,
                                             [report](const std::optional<ContentEditingInput> &input) { report(input); });
        });
    co_return co_await awaitable;
}

std::optional<PhotoLibrary::LocalFile> PhotoLibrary::localFile(const LibraryAsset &asset) const
{
    if (!d->owns(asset))
        return std::nullopt;
    // The loaded record is preferred because the asset's own may date from an earlier load.
    const auto record = d->loadedRecord(asset.localIdentifier());
    const AssetRecord *known = record ? record.get() : asset.record();
    if (known->inCloud)
        return std::nullopt;
    return LocalFile{d->root + QLatin1Char('/') + known->relativePath, known->fileSize};
}

// False without reading any file when localFile() has none to offer.
bool PhotoLibrary::isSavedCopy(const LibraryAsset &asset) const
{
    const auto file = localFile(asset);
    return file && ChangeTransaction::isSavedCopy(file->path);
}
