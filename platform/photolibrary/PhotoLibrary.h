#pragma once
// A photo library backed by folders: the image files below one root folder, and optionally
// those of a cloud-storage folder that are not on this device. It offers the operations the
// application needs from a photo library: access, fetches of photos and albums, the original
// file (downloaded on request), and change transactions.
//
// A scan of the folders is kept in an index under the caches directory and refreshed by each
// file's size and modification time, so a relaunch does not reopen every file; the folders stay
// the truth, and reload() sees every added, edited or deleted file.
//
// Fetches may be called from any thread. Callbacks and awaited answers arrive on the GUI thread
// (the thread of the application object), never before the call that asked for them returns.

#include "platform/photolibrary/AccessPrompt.h"
#include "platform/photolibrary/ContentEditingInput.h"
#include "platform/photolibrary/DeletionPrompt.h"
#include "platform/photolibrary/FetchOptions.h"
#include "platform/photolibrary/FetchResult.h"
#include "platform/photolibrary/LibraryAlbum.h"
#include "platform/photolibrary/LibraryAsset.h"
#include "platform/photolibrary/LibraryChanges.h"
#include "platform/photolibrary/LibraryConfiguration.h"
#include "platform/photolibrary/LibraryTypes.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

struct LibraryState;
class QThreadPool;

// What the last load did; for tests and benchmarks.
struct LibraryLoadReport
{
    int photos = 0;         // photos on this device and in cloud storage
    int filesOpened = 0;    // files whose contents had to be read (new or changed since the index)
    int filesSkipped = 0;   // files that are no photo (not an image, damaged, unreadable, …)
    bool indexUsed = false;
};

class PhotoLibrary : public std::enable_shared_from_this<PhotoLibrary>
{
public:
    static std::shared_ptr<PhotoLibrary> create(LibraryConfiguration configuration);
    // The threads that read and write files for every library: look-ups, downloads,
    // transactions. Whoever must know that no answer is still on its way waits for it.
    static QThreadPool *fileThreadPool();
    ~PhotoLibrary();
    PhotoLibrary(const PhotoLibrary &) = delete;
    PhotoLibrary &operator=(const PhotoLibrary &) = delete;

    // The application's library: the one set with setShared(), else one rooted in the saved
    // folder choice, else in the XDG Pictures folder. Call from the GUI thread.
    static std::shared_ptr<PhotoLibrary> shared();
    static void setShared(std::shared_ptr<PhotoLibrary> library);
    // The folder the user chose on the access page; empty when none was chosen.
    static QString savedRootPath(const QString &settingsFile = {});
    static void saveRootChoice(const QString &rootPath, const QString &settingsFile = {});
    // The saved choice, else the XDG Pictures folder.
    static QString defaultRootPath(const QString &settingsFile = {});

    [[nodiscard]] QString rootPath() const;    // absolute, as configured
    [[nodiscard]] QString cloudPath() const;   // empty when there is no cloud storage
    // The part of every asset identifier that names this library.
    [[nodiscard]] QString identifierTag() const;

    // -- Access. Remembered per root folder, outside the application's preferences.
    // Without a prompt: restricted when the root is missing or unreadable, else the remembered
    // answer (not determined before any).
    [[nodiscard]] AuthorizationStatus authorizationStatus(AccessLevel level = AccessLevel::ReadWrite) const;
    // Asks the access prompt when nothing is decided yet, and records the answer. Without a
    // prompt the status stays not determined. The handler is called once.
    void requestAuthorization(AccessLevel level, std::function<void(AuthorizationStatus)> handler);
    QCoro::Task<AuthorizationStatus> requestAuthorization(AccessLevel level = AccessLevel::ReadWrite);
    // The access page: grant or revoke, remembered like a prompt's answer.
    void setAuthorization(bool allowed);
    void forgetAuthorization();
    // A library like this one (cloud storage, index, settings and prompts) over another folder,
    // which has its own access answer; nothing is granted or remembered by making it.
    [[nodiscard]] std::shared_ptr<PhotoLibrary> withRoot(const QString &rootPath) const;
    // Remembers this library's root as the user's folder choice (in its settings file).
    void saveAsChosenRoot() const;
    void setAccessPrompt(std::shared_ptr<AccessPrompt> prompt);
    void setDeletionPrompt(std::shared_ptr<DeletionPrompt> prompt);
    // Also asked by whoever moves the user's other photo files to the Trash on the library's
    // behalf (the compression model, for opened files): one question for every removal.
    [[nodiscard]] std::shared_ptr<DeletionPrompt> deletionPrompt() const;

    // -- Loading. Fetches answer from the last load; a fetch before any load loads first
    // (blocking its caller), so the GUI thread should await reload() first. A reload() asked for
    // while a scan runs completes with the next scan, which all such callers share.
    QCoro::Task<void> reload();
    // The same on the calling thread (command line, benchmarks, worker threads).
    void reloadBlocking();
    [[nodiscard]] bool hasLoaded() const;
    [[nodiscard]] LibraryLoadReport lastLoadReport() const;

    // -- Fetches. Empty unless access is authorized or limited.
    [[nodiscard]] FetchResult<LibraryAsset> fetchAssets(const FetchOptions &options) const;
    [[nodiscard]] FetchResult<LibraryAsset> fetchAssets(const LibraryAlbum &collection, const FetchOptions &options) const;
    // An album's key photo: a file named "cover.*" or "folder.*" in its folder; none otherwise.
    [[nodiscard]] FetchResult<LibraryAsset> fetchKeyAssets(const LibraryAlbum &collection, const FetchOptions &options) const;
    [[nodiscard]] FetchResult<LibraryAsset> fetchAssetsWithLocalIdentifiers(const QStringList &identifiers,
                                                                            const FetchOptions &options) const;
    // Albums of a type, all subtypes or one; user albums by folder path, smart albums in a fixed
    // order. Smart albums without photos are included (callers decide).
    [[nodiscard]] FetchResult<LibraryAlbum> fetchAssetCollections(
        AssetCollectionType type, AssetCollectionSubtype subtype = AssetCollectionSubtype::Any) const;
    [[nodiscard]] FetchResult<LibraryAlbum> fetchAssetCollectionsContainingAsset(const LibraryAsset &asset,
                                                                                 AssetCollectionType type) const;

    // -- The original file. Network access off: the local file or none. On: a photo that is
    // only in cloud storage is first copied into the root (same path below it) through a
    // temporary name, renamed when complete; cancelling or a failed copy leaves nothing behind.
    RequestID requestContentEditingInput(const LibraryAsset &asset, ContentEditingInputRequestOptions options,
                                         ContentEditingCompletion completion);
    // The request ends: its completion is called with none (unless it already answered).
    void cancelContentEditingInputRequest(RequestID requestID);
    QCoro::Task<std::optional<ContentEditingInput>> contentEditingInput(LibraryAsset asset,
                                                                        ContentEditingInputRequestOptions options);
    // The original file as the last load found it, without looking at the disk: a listing of
    // thousands of photos then costs no file-system call per photo. None when the photo is only
    // in cloud storage or belongs to another library. The file may have gone since; whoever
    // opens it finds out (and contentEditingInput() checks).
    struct LocalFile
    {
        QString path;   // absolute
        qint64 bytes = 0;
    };
    [[nodiscard]] std::optional<LocalFile> localFile(const LibraryAsset &asset) const;
    // Whether the photo is a copy this library saved (its local file carries the mark); reads
    // the file's metadata, so not on the GUI thread for many photos.
    [[nodiscard]] bool isSavedCopy(const LibraryAsset &asset) const;

    // -- Changes. The block runs once, off the GUI thread, and only records what to do. New
    // photos get new unique names in the root (never overwriting a file); deleted ones go to the
    // Trash after the deletion prompt confirmed it (no prompt or a refusal is an error). Any
    // failure undoes the whole transaction. The completion is called once.
    void performChanges(std::function<void(LibraryChanges &)> changeBlock,
                        std::function<void(const ChangeResult &)> completion);
    QCoro::Task<ChangeResult> performChanges(std::function<void(LibraryChanges &)> changeBlock);

private:
    [[nodiscard]] FetchResult<LibraryAsset> fetchAlbumMembers(const LibraryAlbum &collection,
                                                            const FetchOptions &options, bool keyOnly) const;
    explicit PhotoLibrary(LibraryConfiguration configuration);
    std::unique_ptr<LibraryState> d;
};
