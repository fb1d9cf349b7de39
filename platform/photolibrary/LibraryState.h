#pragma once
// What a PhotoLibrary holds, shared by the files that implement it; nothing outside the library
// includes this.

#include "platform/photolibrary/AccessPrompt.h"
#include "platform/photolibrary/AccessStore.h"
#include "platform/photolibrary/ContentEditingInput.h"
#include "platform/photolibrary/DeletionPrompt.h"
#include "platform/photolibrary/LibraryConfiguration.h"
#include "platform/photolibrary/LibrarySnapshot.h"
#include "platform/photolibrary/LibraryTypes.h"
#include "platform/photolibrary/PhotoLibrary.h"
#include "platform/photolibrary/ReloadCoalescer.h"

#include <QHash>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QThreadPool;

struct EditingRequest
{
    std::atomic<bool> cancelled{false};
    bool answered = false;   // GUI thread only
    ContentEditingCompletion completion;
    std::function<void(double)> progress;
};

struct LibraryState
{
    LibraryConfiguration configuration;
    QString root;
    QString cloud;
    QString tag;
    QString indexDirectory;
    AccessStore access;

    std::shared_ptr<AccessPrompt> accessPrompt;
    std::shared_ptr<DeletionPrompt> deletionPrompt;
    std::vector<std::function<void(AuthorizationStatus)>> waitingForAnswer;   // GUI thread only

    mutable std::mutex mutex;   // guards snapshot, report, editing
    std::shared_ptr<const LibrarySnapshot> snapshot;
    LibraryLoadReport report;
    QHash<RequestID, std::shared_ptr<EditingRequest>> editing;

    std::mutex loadMutex;   // one scan at a time
    ReloadCoalescer reloads;

    explicit LibraryState(LibraryConfiguration c);

    // The photo as the current load knows it (a download since the fetch changes it); null when
    // nothing is loaded or the photo is gone.
    [[nodiscard]] std::shared_ptr<const AssetRecord> loadedRecord(const QString &identifier) const
    {
        std::lock_guard lock(mutex);
        return snapshot ? snapshot->record(identifier) : nullptr;
    }
    [[nodiscard]] bool owns(const LibraryAsset &asset) const
    {
        return !asset.isNull() && asset.localIdentifier().startsWith(tag + QLatin1Char(':'));
    }
};
