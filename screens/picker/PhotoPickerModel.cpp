/*
 * Feeds the picker screen from the photo library and keeps selection, sizes and downloads in step
 * with it. A load asks for access, rereads the library, then refreshes photos, selection, albums
 * and grid in that order, because later steps look photos up by identifier in the map the first
 * one fills. Setters store the new state before they signal, since the grid and QML read it back
 * through the model. Work that outlives a call holds the model by QPointer and checks it before
 * touching members, and the size and download callbacks pass their results through onMainThread.
 */
#include "screens/picker/PhotoPickerModel.h"

#include "core/assets/AssetsFileSizeCacheManager.h"
#include "platform/photolibrary/CallbackAwaitable.h"
#include "platform/photolibrary/PhotoLibrary.h"
#include "screens/picker/AlbumTitleOrder.h"
#include "screens/picker/CompressionSelection.h"
#include "screens/picker/MainThreadHandoff.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>

PhotoPickerModel::PhotoPickerModel(QObject *parent)
    : PhotoPickerModel(PhotoLibrary::shared(), AssetsFileSizeCacheManager::shared(), parent)
{
}

// The size cache is held by reference, so it must outlive the model; the library is shared and can
// be exchanged later by followSharedLibrary.
PhotoPickerModel::PhotoPickerModel(std::shared_ptr<PhotoLibrary> library, AssetsFileSizeCacheManager &sizeCache,
                                   QObject *parent)
    : QObject(parent)
    , m_library(std::move(library))
    , m_sizeCache(sizeCache)
    , m_sizeRequests(std::make_unique<PhotoSizeRequestQueue>())
    , m_albumThumbnails(new AlbumThumbnailCache(this))
{
    // The grid stores no sizes or selection of its own; it asks through these two lookups. That is
    // why a change here has to be reported with photoChanged, or a visible cell keeps its old
    // look.
    m_grid = new PhotoGridModel({
        [this](const QString &id) -> std::optional<qint64> {
            // A missing entry means the size is not known yet, while a stored 0 is a known answer
            // and is passed on as 0.
            const auto it = m_sizes.constFind(id);
            return it == m_sizes.cend() ? std::nullopt : std::optional<qint64>(*it);
        },
        [this](const QString &id) { return isSelected(id); },
    }, this);
}

PhotoPickerModel::~PhotoPickerModel()
{
    // Destroying the queue cancels the running look-ups; an answer that still arrives finds no
    // pending request of its own and changes nothing.
    m_pendingSizeRequests.clear();
    m_sizeRequests.reset();
    // Callers still waiting in loadLibrary are resumed with false so their coroutines can end;
    // after that await they touch no member. The list is emptied first, so nothing that runs here
    // can change the list being walked.
    for (const auto &waiter : std::exchange(m_loadWaiters, {}))
        waiter(false);
}

QCoro::Task<void> PhotoPickerModel::loadLibrary()
{
    // The screen asks again whenever the app becomes active; overlapping loads would only
    // repeat the same work.
    if (m_loading) {
        // However many calls arrive during one round, they set the same flag: three calls lead to
        // one further round, not three.
        m_loadAgain = true;
        CallbackAwaitable<bool> loaded([this](std::function<void(bool)> report) {
            m_loadWaiters.append(std::move(report));
        });
        co_await loaded;
        co_return;
    }
    QPointer<PhotoPickerModel> self(this);
    m_loading = true;
    do {
        // Reset before the round starts, so a request made while it is suspended survives until
        // the loop condition reads it.
        m_loadAgain = false;
        auto load = loadLibraryOnce();
        co_await load;
        // The destructor has already completed the waiters in this case, so nothing is left to do
        // and no member may be read.
        if (!self)
            co_return;
    } while (m_loadAgain);
    // Cleared before the waiters run, so one that calls loadLibrary again starts a new load
    // instead of queueing behind a finished one.
    m_loading = false;
    for (const auto &waiter : std::exchange(m_loadWaiters, {}))
        waiter(true);
}

QCoro::Task<void> PhotoPickerModel::loadLibraryOnce()
{
    // Held weakly: the screen may close while the library is asked.
    QPointer<PhotoPickerModel> self(this);
    // This copy keeps the library alive across the awaits, and comparing it with m_library
    // afterwards shows whether another one was put in its place.
    const auto library = m_library;

    auto status = library->authorizationStatus(AccessLevel::ReadWrite);
    if (status == AuthorizationStatus::NotDetermined) {
        auto asking = library->requestAuthorization(AccessLevel::ReadWrite);
        status = co_await asking;
        // Replaced meanwhile: the next round loads the new library.
        if (!self || library != m_library)
            co_return;
    }
    // Only an explicit refusal counts as denied. Whether photos are loaded is decided separately
    // by grantsAccess, so a status can lack access without raising this flag.
    setPermissionDenied(status == AuthorizationStatus::Restricted || status == AuthorizationStatus::Denied);

    if (!grantsAccess(status)) {
        clearLibrary();
    } else {
        // The folders are the truth: photos may have been added or deleted since the last load.
        auto loading = library->reload();
        co_await loading;
        if (!self || library != m_library)
            co_return;
        // The order matters: the rebuilt map decides which selected photos still exist, loadAlbums
        // may reset a chosen album that is gone, and only then can the grid be filled for the
        // album that remains.
        rebuildAllAssets(library->fetchAssets(FetchOptions::imagesNewestFirst()).objects());
        dropVanishedSelection();
        loadAlbums();
        applyAlbumSelection(false);
    }
    // Reached with and without access, so the screen learns that the first load is over even when
    // there is nothing to show. The early returns above skip it, leaving that to the next round.
    finishLoad();
}

// Reuses the existing object for each identifier already known and creates one only for new
// photos, so cells and selection entries keep pointing at the same objects. Photos that are gone
// drop out because the new map replaces the old one as a whole.
void PhotoPickerModel::rebuildAllAssets(const QList<LibraryAsset> &fetched)
{
    QList<PHPhotoAssetPtr> all;
    all.reserve(fetched.size());
    QHash<QString, PHPhotoAssetPtr> byIdentifier;
    byIdentifier.reserve(fetched.size());
    for (const auto &asset : fetched) {
        const QString id = asset.localIdentifier();
        auto photo = m_allByIdentifier.value(id);
        if (!photo)
            photo = std::make_shared<PHPhotoAsset>(asset, &m_sizeCache);
        // Inserted before the append below, which moves the pointer away and leaves it empty.
        byIdentifier.insert(id, photo);
        all.append(std::move(photo));
    }
    m_allAssets = std::move(all);
    m_allByIdentifier = std::move(byIdentifier);
}

// Keeps the tap order of the remaining photos. Entries can only be removed here, so an equal count
// means nothing changed and no signal is sent.
void PhotoPickerModel::dropVanishedSelection()
{
    QList<PHPhotoAssetPtr> kept;
    kept.reserve(m_selected.size());
    for (const auto &photo : std::as_const(m_selected)) {
        if (m_allByIdentifier.contains(photo->localIdentifier()))
            kept.append(photo);
    }
    if (kept.size() != m_selected.size())
        setSelected(std::move(kept));
}

void PhotoPickerModel::loadAlbums()
{
    QList<PickerAlbum> kept;
    const auto userAlbums = m_library->fetchAssetCollections(AssetCollectionType::Album);
    const auto smartAlbums = m_library->fetchAssetCollections(AssetCollectionType::SmartAlbum);
    // One image is enough to tell whether a smart album is empty, so the full contents are not
    // fetched for this test.
    const auto oneImage = FetchOptions::imagesNewestFirst(1);
    for (const auto *fetch : {&userAlbums, &smartAlbums}) {
        fetch->enumerateObjects([&](const LibraryAlbum &collection, qsizetype, bool *) {
            if (collection.assetCollectionType() != AssetCollectionType::SmartAlbum) {
                kept.append(PickerAlbum{collection});   // a user album is offered even when empty
                return;
            }
            // The whole library is "All Photos"; hidden photos are never offered.
            const auto subtype = collection.assetCollectionSubtype();
            if (subtype == AssetCollectionSubtype::SmartAlbumUserLibrary
                || subtype == AssetCollectionSubtype::SmartAlbumAllHidden)
                return;
            if (m_library->fetchAssets(collection, oneImage).isEmpty())
                return;
            kept.append(PickerAlbum{collection});
        });
    }
    // User albums were appended first and the sort is stable, so a user album comes before a smart
    // album whose title compares equal.
    std::stable_sort(kept.begin(), kept.end(), [](const PickerAlbum &a, const PickerAlbum &b) {
        return AlbumTitleOrder::compare(a.title(), b.title()) < 0;
    });
    setAlbums(std::move(kept));
}

// The new list is in place before the chosen album is looked up in it; if that album no longer
// exists, the choice falls back to all photos. Refilling the grid is left to the caller.
void PhotoPickerModel::setAlbums(QList<PickerAlbum> albums)
{
    m_albums = std::move(albums);
    Q_EMIT albumsChanged();
    if (m_selectedAlbumID && !findAlbum(m_selectedAlbumID))
        setSelectedAlbumID(std::nullopt);
}

// Gives nothing both for no identifier and for one that is not in the list, and callers treat
// either as all photos. The result is a copy, so it stays usable after m_albums is replaced.
std::optional<PickerAlbum> PhotoPickerModel::findAlbum(const std::optional<QString> &id) const
{
    if (!id)
        return std::nullopt;
    const auto it = std::find_if(m_albums.cbegin(), m_albums.cend(), [&](const PickerAlbum &album) {
        return album.id() == *id;
    });
    return it == m_albums.cend() ? std::nullopt : std::optional<PickerAlbum>(*it);
}

// Fills the grid from the chosen album, or from all photos when none is found. Album photos are
// matched by identifier to the objects already held, so a photo is the same object in both views.
void PhotoPickerModel::applyAlbumSelection(bool newGrid)
{
    const auto album = findAlbum(m_selectedAlbumID);
    QList<PHPhotoAssetPtr> photos;
    if (!album) {
        photos = m_allAssets;
    } else {
        const auto fetched = m_library->fetchAssets(album->collection, FetchOptions::imagesNewestFirst());
        photos.reserve(fetched.count());
        for (const auto &asset : fetched) {
            auto photo = m_allByIdentifier.value(asset.localIdentifier());
            photos.append(photo ? std::move(photo) : std::make_shared<PHPhotoAsset>(asset, &m_sizeCache));
        }
    }
    const std::optional<QString> shown = album ? std::optional<QString>(album->id()) : std::nullopt;
    // Another album is a new grid that starts at the top; the same one is only brought up to date.
    m_grid->setPhotos(std::move(photos), newGrid || !m_gridShown || shown != m_shownAlbumID);
    m_shownAlbumID = shown;
    // Needed because an empty m_shownAlbumID also means all photos: without this flag the very
    // first fill would look like a reload of the same album.
    m_gridShown = true;
}

// An unknown identifier selects all photos. Passing false is enough even for a switch, since
// applyAlbumSelection compares the album with the one shown; choosing the same album again just
// updates its rows in place.
void PhotoPickerModel::selectAlbum(const std::optional<QString> &id)
{
    const auto album = findAlbum(id);
    setSelectedAlbumID(album ? std::optional<QString>(album->id()) : std::nullopt);
    applyAlbumSelection(false);
}

QString PhotoPickerModel::selectedAlbumTitle() const
{
    if (const auto album = findAlbum(m_selectedAlbumID))
        return album->title();
    return tr("All Photos");
}

// Used when access is missing. Photos are dropped before the signals go out, so handlers already
// see an empty library; sizes learned so far stay in m_sizes.
void PhotoPickerModel::clearLibrary()
{
    m_allAssets.clear();
    m_allByIdentifier.clear();
    m_grid->setPhotos({}, true);
    m_shownAlbumID.reset();
    setAlbums({});
    setSelected({});
    setSelectedAlbumID(std::nullopt);
}

void PhotoPickerModel::finishLoad()
{
    if (!m_hasLoadedLibrary) {
        m_hasLoadedLibrary = true;
        Q_EMIT hasLoadedLibraryChanged();
    }
    // Old covers are discarded before the revision signal, because bindings that react to it read
    // the covers again. The signal also announces allPhotosCover, so it has to follow the
    // rebuilding of m_allAssets.
    m_albumThumbnails->invalidate();
    ++m_albumRevision;
    Q_EMIT albumRevisionChanged();
}

// Answers from the cache when possible, otherwise queues one look-up per photo. The result reaches
// the grid through setSize in both cases.
void PhotoPickerModel::requestSize(const PHPhotoAssetPtr &photo)
{
    if (!photo)
        return;
    const QString id = photo->localIdentifier();
    if (m_pendingSizeRequests.contains(id))
        return;
    if (const auto cached = m_sizeCache.lookup(id)) {
        setSize(id, cached->assetFileSize);
        return;
    }

    // A fresh identifier per look-up, not the photo's own, lets the completion tell a late answer
    // from the one now awaited when a photo is cancelled and requested again.
    const QUuid requestID = QUuid::createUuid();
    m_pendingSizeRequests.insert(id, requestID);
    const LibraryAsset asset = photo->asset();
    // Held weakly so a queued look-up does not keep a replaced library alive; if it is gone when
    // the turn comes, the look-up finishes with 0.
    const std::weak_ptr<PhotoLibrary> weakLibrary = m_library;
    QPointer<PhotoPickerModel> self(this);

    auto start = [asset, weakLibrary](PhotoSizeRequestQueue::Completion finish) -> PhotoSizeRequestQueue::CancelAction {
        const auto library = weakLibrary.lock();
        if (!library) {
            finish(0);
            return {};
        }
        const RequestID request = library->requestContentEditingInput(
            asset, ContentEditingInputRequestOptions{},
            [finish = std::move(finish)](const std::optional<ContentEditingInput> &input) {
                const qint64 size = originalFileSize(input);
                onMainThread([finish, size] { finish(size); });
            });
        // Handed back to the queue as the way to stop this request; it does nothing when the
        // library no longer exists.
        return [weakLibrary, request] {
            if (const auto library = weakLibrary.lock())
                library->cancelContentEditingInputRequest(request);
        };
    };
    auto completion = [self, id, requestID, asset](qint64 size) {
        if (!self)
            return;
        // Withdrawn or replaced meanwhile: a newer look-up owns this photo's size.
        if (self->m_pendingSizeRequests.value(id) != requestID)
            return;
        // Removed before setSize, whose signal may lead a handler straight back into requestSize;
        // a leftover entry would make that call return early. Only positive sizes go to the cache,
        // so a 0 is not remembered there and can be asked again.
        self->m_pendingSizeRequests.remove(id);
        self->setSize(id, size);
        if (size > 0)
            self->m_sizeCache.store(asset, size);
    };
    m_sizeRequests->enqueue(requestID, std::move(start), std::move(completion));
}

// Taking the entry out first makes a late answer fail the identifier check in the completion. With
// no look-up pending, take gives a null identifier and nothing is cancelled.
void PhotoPickerModel::cancelSizeRequest(const PHPhotoAssetPtr &photo)
{
    if (!photo)
        return;
    const auto requestID = m_pendingSizeRequests.take(photo->localIdentifier());
    if (!requestID.isNull())
        m_sizeRequests->cancel(requestID);
}

// Adds or removes one photo once its size is known. The photo is taken by value so that the
// coroutine owns it while suspended. The checking flag stays set until the end and turns away
// other taps, ranges and new drags meanwhile.
QCoro::Task<void> PhotoPickerModel::toggle(PHPhotoAssetPtr photo)
{
    if (!photo || m_checkingSelection || m_downloadProgress)
        co_return;
    setCheckingSelection(true);
    QPointer<PhotoPickerModel> self(this);
    const QString id = photo->localIdentifier();

    auto sizing = photo->sizeInBytes();
    const qint64 size = co_await sizing;
    if (!self)
        co_return;
    setSize(id, size);
    // A size of 0 means there is no file to use here, so the selection stays as it is and the
    // notice carries the photo to offer its download.
    if (size == 0) {
        setNotice(PickerNotice{PickerNotice::Kind::Download, photo});
        setCheckingSelection(false);
        co_return;
    }

    // Copied after the await, not before, because the selection may have been changed while the
    // size was being determined.
    auto selected = m_selected;
    const auto it = std::find_if(selected.begin(), selected.end(), [&](const PHPhotoAssetPtr &entry) {
        return entry->localIdentifier() == id;
    });
    if (it != selected.end())
        selected.erase(it);
    else
        selected.append(photo);
    m_anchorID = id;
    setSelected(std::move(selected));
    setCheckingSelection(false);
}

// A known size decides, and a known 0 means no. Only a photo not yet measured is checked against
// the library's local file.
bool PhotoPickerModel::isOnDevice(const PHPhotoAssetPtr &photo) const
{
    const QString id = photo->localIdentifier();
    if (const auto it = m_sizes.constFind(id); it != m_sizes.cend())
        return *it > 0;
    const auto file = m_library->localFile(photo->asset());
    return file && file->bytes > 0;
}

// Rows outside the grid give the base back unchanged. Both ends are included, and the walk follows
// the gesture: from 5 to 2 it visits 5, 4, 3, 2 and appends in that order, so direction affects
// selection order.
QList<PHPhotoAssetPtr> PhotoPickerModel::withRows(QList<PHPhotoAssetPtr> base, int from, int to) const
{
    const auto &shown = m_grid->photos();
    if (from < 0 || to < 0 || from >= shown.size() || to >= shown.size())
        return base;
    QSet<QString> present;
    for (const auto &photo : std::as_const(base))
        present.insert(photo->localIdentifier());
    const int step = to >= from ? 1 : -1;
    for (int row = from;; row += step) {
        const auto &photo = shown.at(row);
        if (!present.contains(photo->localIdentifier()) && isOnDevice(photo))
            base.append(photo);
        if (row == to)
            break;
    }
    return base;
}

// Adds to the current selection, so photos chosen in other albums stay, and leaves the anchor for
// a later range where it was.
void PhotoPickerModel::selectAllShown()
{
    if (m_checkingSelection || m_downloadProgress || m_grid->count() == 0)
        return;
    setSelected(withRows(m_selected, 0, m_grid->count() - 1));
}

QCoro::QmlTask PhotoPickerModel::selectRangeForQml(int row)
{
    return selectRange(row);
}

// The anchor does not move with a range. With the anchor at row 3, a range to 6 adds 3 to 6, and a
// following range to 1 adds 2 and 1 while 4 to 6 stay selected, since each range builds on the
// current selection.
QCoro::Task<void> PhotoPickerModel::selectRange(int row)
{
    if (row < 0 || row >= m_grid->count())
        co_return;
    const int anchor = m_anchorID.isEmpty() ? -1 : m_grid->rowOf(m_anchorID);
    if (anchor < 0) {
        auto toggling = toggle(m_grid->photos().at(row));
        co_await toggling;
        co_return;
    }
    if (!m_checkingSelection && !m_downloadProgress)
        setSelected(withRows(m_selected, anchor, row));
}

// Remembers the selection as it was before the drag; each later step is computed from that copy.
// The start row also becomes the anchor for a following Shift+click.
void PhotoPickerModel::beginDragSelection(int row)
{
    if (m_checkingSelection || m_downloadProgress || row < 0 || row >= m_grid->count())
        return;
    m_dragBase = m_selected;
    m_dragStartRow = row;
    m_dragRow = row;
    m_anchorID = m_grid->photos().at(row)->localIdentifier();
    setSelected(withRows(m_dragBase, row, row));
}

void PhotoPickerModel::dragSelectionTo(int row)
{
    // The pointer moves (and an edge scroll ticks) many times within one cell.
    if (m_dragStartRow < 0 || row < 0 || row >= m_grid->count() || row == m_dragRow)
        return;
    m_dragRow = row;
    // Built from the saved base rather than the current selection, which is what lets rows go
    // again: starting at 2, reaching 5 gives rows 2 to 5, and moving back to 3 leaves 2 and 3 plus
    // everything in the base.
    setSelected(withRows(m_dragBase, m_dragStartRow, row));
}

// The selection stays as the last step left it. A start row of -1 makes further calls to
// dragSelectionTo do nothing.
void PhotoPickerModel::endDragSelection()
{
    m_dragStartRow = -1;
    m_dragRow = -1;
    m_dragBase.clear();
}

void PhotoPickerModel::download(const PHPhotoAssetPtr &photo)
{
    if (!photo)
        return;
    // Any value, even 0.0, marks a download as running and blocks selection by tap, range or new
    // drag until the completion clears it.
    setDownloadProgress(0.0);
    QPointer<PhotoPickerModel> self(this);

    ContentEditingInputRequestOptions options;
    options.networkAccessAllowed = true;
    options.progressHandler = [self](double progress) {
        onMainThread([self, progress] {
            // A value that arrives after the end must not bring the progress back.
            if (self && self->m_downloadProgress)
                self->setDownloadProgress(std::clamp(progress, 0.0, 1.0));
        });
    };
    m_library->requestContentEditingInput(
        photo->asset(), std::move(options), [self, photo](const std::optional<ContentEditingInput> &input) {
            const bool hasFile = input && input->fullSizeImageURL;
            onMainThread([self, photo, hasFile] {
                if (!self)
                    return;
                // Cleared first, so progress values still on their way are ignored by the check in
                // the progress handler.
                self->setDownloadProgress(std::nullopt);
                // requestSize returns early while a look-up is pending, so an older one is
                // withdrawn to have the photo measured again now that the download has ended.
                self->cancelSizeRequest(photo);
                self->requestSize(photo);
                ++self->m_thumbnailRevision;
                Q_EMIT self->thumbnailRevisionChanged();
                self->setNotice(PickerNotice{hasFile ? PickerNotice::Kind::Downloaded : PickerNotice::Kind::Failed, {}});
            });
        });
}

bool PhotoPickerModel::isSelected(const QString &identifier) const
{
    return m_selectedIdentifiers.contains(identifier);
}

// Replaces the whole selection and reports only rows whose state differs. If A and B were selected
// and B and C are now, the grid hears about A and C. Null entries are removed first because the
// loops below dereference each photo.
void PhotoPickerModel::setSelected(QList<PHPhotoAssetPtr> selected)
{
    selected.removeAll(nullptr);
    // Kept for the comparison, since the set is rebuilt before the grid is told: the grid asks
    // isSelected again and must get the new answer.
    const auto before = m_selectedIdentifiers;
    m_selected = std::move(selected);
    m_selectedIdentifiers.clear();
    for (const auto &photo : std::as_const(m_selected))
        m_selectedIdentifiers.insert(photo->localIdentifier());
    for (const auto &id : before) {
        if (!m_selectedIdentifiers.contains(id))
            m_grid->photoChanged(id, {PhotoGridModel::IsSelectedRole});
    }
    for (const auto &id : std::as_const(m_selectedIdentifiers)) {
        if (!before.contains(id))
            m_grid->photoChanged(id, {PhotoGridModel::IsSelectedRole});
    }
    Q_EMIT selectedChanged();
}

void PhotoPickerModel::clearNotice()
{
    setNotice(std::nullopt);
}

// Repeating a known size sends no signal. The first 0 for a photo does, because it turns unknown
// into known.
void PhotoPickerModel::setSize(const QString &identifier, qint64 size)
{
    const auto it = m_sizes.constFind(identifier);
    if (it != m_sizes.cend() && *it == size)
        return;
    m_sizes.insert(identifier, size);
    m_grid->photoChanged(identifier, {PhotoGridModel::SizeRole});
    Q_EMIT sizesChanged(identifier);
}

void PhotoPickerModel::setSelectedAlbumID(std::optional<QString> id)
{
    if (m_selectedAlbumID == id)
        return;
    m_selectedAlbumID = std::move(id);
    Q_EMIT selectedAlbumIDChanged();
}

// Signals every time without comparing, so the same kind of notice twice in a row is announced
// twice.
void PhotoPickerModel::setNotice(std::optional<PickerNotice> notice)
{
    m_notice = std::move(notice);
    Q_EMIT noticeChanged();
}

void PhotoPickerModel::setDownloadProgress(std::optional<double> progress)
{
    // No progress and 0.0 compare as different, so both the start and the end of a download are
    // signalled.
    if (m_downloadProgress == progress)
        return;
    m_downloadProgress = progress;
    Q_EMIT downloadProgressChanged();
}

void PhotoPickerModel::setCheckingSelection(bool checking)
{
    if (m_checkingSelection == checking)
        return;
    m_checkingSelection = checking;
    Q_EMIT checkingSelectionChanged();
}

void PhotoPickerModel::setPermissionDenied(bool denied)
{
    if (m_permissionDenied == denied)
        return;
    m_permissionDenied = denied;
    Q_EMIT permissionDeniedChanged();
}

// Turns QML's plain pointer into a shared one, so the photo stays alive during the work started
// with it. The result is empty for null or for an object no shared pointer owns, and the
// operations it is passed to return at once on empty.
PHPhotoAssetPtr PhotoPickerModel::ownedPhoto(PHPhotoAsset *photo) const
{
    if (!photo)
        return {};
    return std::static_pointer_cast<PHPhotoAsset>(photo->weak_from_this().lock());
}

QVariantList PhotoPickerModel::albumList() const
{
    QVariantList list;
    list.reserve(m_albums.size());
    for (const auto &album : m_albums)
        list.append(QVariant::fromValue(album));
    return list;
}

// In tap order. The pointers carry no ownership; the photos live as long as a shared pointer such
// as the one in m_selected holds them.
QList<QObject *> PhotoPickerModel::selectedPointers() const
{
    QList<QObject *> pointers;
    pointers.reserve(m_selected.size());
    for (const auto &photo : m_selected)
        pointers.append(photo.get());
    return pointers;
}

QVariant PhotoPickerModel::allPhotosCover() const
{
    // The list was fetched newest first, so its first entry is the newest photo; with no photos
    // the value is invalid.
    if (m_allAssets.isEmpty())
        return {};
    return QVariant::fromValue(m_allAssets.first()->asset());
}

QVariant PhotoPickerModel::sizeOf(const QString &identifier) const
{
    const auto it = m_sizes.constFind(identifier);
    return it == m_sizes.cend() ? QVariant() : QVariant::fromValue(*it);
}

CompressionSelection *PhotoPickerModel::makeCompressionSelection()
{
    return new CompressionSelection(m_library, m_selected, this);
}

void PhotoPickerModel::followSharedLibrary()
{
    auto shared = PhotoLibrary::shared();
    if (shared == m_library)
        return;
    // Exchanged before anything else, so a load suspended on the old library sees the difference
    // when it resumes and stops early; the flag below then makes loadLibrary run another round
    // with the new one.
    m_library = std::move(shared);
    if (m_loading) {
        m_loadAgain = true;
        return;
    }
    loadLibrary();
}

QCoro::QmlTask PhotoPickerModel::loadLibraryForQml()
{
    return loadLibrary();
}

void PhotoPickerModel::selectAlbumForQml(const QString &id)
{
    selectAlbum(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
}

void PhotoPickerModel::requestSize(PHPhotoAsset *photo)
{
    requestSize(ownedPhoto(photo));
}

void PhotoPickerModel::cancelSizeRequest(PHPhotoAsset *photo)
{
    cancelSizeRequest(ownedPhoto(photo));
}

QCoro::QmlTask PhotoPickerModel::toggle(PHPhotoAsset *photo)
{
    return toggle(ownedPhoto(photo));
}

void PhotoPickerModel::download(PHPhotoAsset *photo)
{
    download(ownedPhoto(photo));
}

#include "moc_PhotoPickerModel.cpp"
