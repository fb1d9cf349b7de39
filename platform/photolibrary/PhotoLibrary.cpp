/*
 * Serves a folder of photos, and optionally a cloud folder, from an immutable snapshot that scans
 * build and fetches read. A fetch first checks access, then takes the current snapshot or triggers
 * the first scan, and answers with photos and albums that refer back to the library weakly. Scans
 * run one at a time under loadMutex, while the short-lived mutex guards the swap of snapshot and
 * report; where both are needed, loadMutex is taken first. Changes are recorded on the file pool,
 * confirmed if they delete anything, and then applied there as one transaction.
 */
#include "platform/photolibrary/PhotoLibrary.h"

#include "platform/imaging/WorkThreads.h"
#include "platform/photolibrary/AccessStore.h"
#include "platform/photolibrary/CallbackAwaitable.h"
#include "platform/photolibrary/ChangeTransaction.h"
#include "platform/photolibrary/FileSystem.h"
#include "platform/photolibrary/GuiThread.h"
#include "platform/photolibrary/LibraryIndex.h"
#include "platform/photolibrary/LibraryScanner.h"
#include "platform/photolibrary/LibraryState.h"

#include <QCoro/QCoroFuture>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <mutex>
#include <unistd.h>

RequestID nextRequestID()
{
    static std::atomic<RequestID> last{0};
    // Atomic signed arithmetic wraps without undefined behaviour: after 2147483647 comes a
    // negative number, which the test below turns into 1, so neither 0 nor a negative number is
    // handed out.
    RequestID id = ++last;
    if (id <= 0) {   // wrapped after two billion requests
        last = 1;
        id = 1;
    }
    return id;
}

namespace {

QString absoluteClean(const QString &path)
{
    // An empty path must stay empty, because QDir would read it as the current directory and an
    // unset cloud path would then be scanned. Otherwise spellings are unified: "/a/b/../c/"
    // becomes "/a/c", so the tag, the index name and the stored answer agree for both.
    return path.isEmpty() ? QString() : QDir::cleanPath(QDir(path).absolutePath());
}

} // namespace

// File look-ups, downloads and transactions, kept apart from image decoding so a screenful of
// thumbnails never delays a size look-up. Process-wide: a library may end inside one of its jobs.
QThreadPool *PhotoLibrary::fileThreadPool()
{
    // Created on first use and not deleted afterwards, so the pointer stays valid for late
    // callers.
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(4);
        // Jobs finish before the application object and what they use go away.
        qAddPostRoutine([] { pool->waitForDone(); });
        return p;
    }();
    return pool;
}

namespace {

bool isUsableFolder(const QString &path)
{
    const auto status = FileSystem::status(path);
    const QByteArray encoded = QFile::encodeName(path);
    // The root itself may be a link to the real folder: the user chose it.
    const bool folder = status && (status->kind == FileSystem::Status::Kind::Directory
                                   || (status->kind == FileSystem::Status::Kind::Link && QFileInfo(path).isDir()));
    // Listing a folder needs read permission and reaching the files in it needs execute
    // permission, so one without the other does not count as usable.
    return folder && ::access(encoded.constData(), R_OK | X_OK) == 0;
}

} // namespace

// The settings path is read from the configuration member, not from c, which has been moved from
// by then. This relies on configuration being declared before access in LibraryState.
LibraryState::LibraryState(LibraryConfiguration c)
    : configuration(std::move(c))
    , access(configuration.settingsFile)
{
    root = absoluteClean(configuration.rootPath);
    cloud = absoluteClean(configuration.cloudPath);
    // Eight hex digits of the root's hash, used as the prefix that owns() looks for in
    // identifiers. The same root path gives the same tag in every run; another path, even to the
    // same folder, will normally give another.
    tag = QString::fromLatin1(QCryptographicHash::hash(QFile::encodeName(root), QCryptographicHash::Md5).toHex().left(8));
    indexDirectory = configuration.indexDirectory.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/photolibrary")
        : configuration.indexDirectory;
}

PhotoLibrary::PhotoLibrary(LibraryConfiguration configuration)
    : d(std::make_unique<LibraryState>(std::move(configuration)))
{
}

// Jobs hold the library strongly, so the last owner may well be a job: nothing here may wait
// for the pool.
PhotoLibrary::~PhotoLibrary() = default;

// Libraries must be held by a shared_ptr, since the asynchronous methods call shared_from_this and
// fetches hand out weak references made from it.
std::shared_ptr<PhotoLibrary> PhotoLibrary::create(LibraryConfiguration configuration)
{
    return std::shared_ptr<PhotoLibrary>(new PhotoLibrary(std::move(configuration)));
}

namespace {
// Returned by reference so that setShared can replace the very pointer that shared() reads.
std::shared_ptr<PhotoLibrary> &sharedInstance()
{
    static std::shared_ptr<PhotoLibrary> instance;
    return instance;
}
}

std::shared_ptr<PhotoLibrary> PhotoLibrary::shared()
{
    auto &instance = sharedInstance();
    // Built on the first call, or on the next one after setShared was given null. A root saved
    // later does not move an instance that already exists.
    if (!instance)
        instance = create(LibraryConfiguration{defaultRootPath(), {}, {}, {}});
    return instance;
}

void PhotoLibrary::setShared(std::shared_ptr<PhotoLibrary> library)
{
    sharedInstance() = std::move(library);
}

QString PhotoLibrary::savedRootPath(const QString &settingsFile)
{
    return AccessStore(settingsFile).chosenRoot();
}

void PhotoLibrary::saveRootChoice(const QString &rootPath, const QString &settingsFile)
{
    // Cleaned before it is stored, so the saved root has the same spelling that a library made
    // from it will use for its tag and access answer.
    AccessStore(settingsFile).setChosenRoot(absoluteClean(rootPath));
}

QString PhotoLibrary::defaultRootPath(const QString &settingsFile)
{
    const QString saved = savedRootPath(settingsFile);
    // An empty saved root counts as no choice and falls back to the user's pictures folder.
    return saved.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) : saved;
}

QString PhotoLibrary::rootPath() const { return d->root; }
QString PhotoLibrary::cloudPath() const { return d->cloud; }
QString PhotoLibrary::identifierTag() const { return d->tag; }

// ---------------------------------------------------------------------------------------- access

AuthorizationStatus PhotoLibrary::authorizationStatus(AccessLevel) const
{
    // The folder is checked before the stored answer. A root on an unplugged drive is therefore
    // Restricted whatever the user said, and the old answer applies again once the folder is back.
    if (!isUsableFolder(d->root))
        return AuthorizationStatus::Restricted;
    const auto answer = d->access.answer(d->root);
    if (!answer)
        return AuthorizationStatus::NotDetermined;
    return *answer ? AuthorizationStatus::Authorized : AuthorizationStatus::Denied;
}

void PhotoLibrary::requestAuthorization(AccessLevel level, std::function<void(AuthorizationStatus)> handler)
{
    const AuthorizationStatus status = authorizationStatus(level);
    // With the answer already settled, or no prompt to ask with, the handler gets the current
    // status, which may still be NotDetermined. It is posted, so it does not run inside this call.
    if (status != AuthorizationStatus::NotDetermined || !d->accessPrompt) {
        postToGuiThread([handler = std::move(handler), status] { handler(status); });
        return;
    }
    // One question at a time; everyone asking meanwhile gets the same answer.
    d->waitingForAnswer.push_back(std::move(handler));
    // More than one waiting handler means a question is already open, and its answer will serve
    // this caller too.
    if (d->waitingForAnswer.size() > 1)
        return;
    // The prompt gets a weak reference, so an open question does not keep the library alive. If
    // the library goes first, the answer is dropped and the waiting handlers are not called.
    std::weak_ptr<PhotoLibrary> weakSelf = weak_from_this();
    d->accessPrompt->askForAccess(d->root, [weakSelf, level](AccessAnswer answer) {
        postToGuiThread([weakSelf, level, answer] {
            auto self = weakSelf.lock();
            if (!self)
                return;
            // Undecided is not stored, so the status stays NotDetermined and a later request can
            // ask again.
            if (answer != AccessAnswer::Undecided)
                self->d->access.setAnswer(self->d->root, answer == AccessAnswer::Allowed);
            // Read afresh rather than derived from the answer: if the folder vanished while the
            // question was open, the handlers get Restricted even after a yes.
            const AuthorizationStatus answered = self->authorizationStatus(level);
            // The list is emptied before the handlers run. One that asks again then starts a new
            // question, instead of growing the vector being looped over or waiting behind a
            // question that is already answered.
            const auto waiting = std::exchange(self->d->waitingForAnswer, {});
            for (const auto &handler : waiting)
                handler(answered);
        });
    });
}

QCoro::Task<AuthorizationStatus> PhotoLibrary::requestAuthorization(AccessLevel level)
{
    // Held in the coroutine frame, so the library outlives the wait for the user.
    auto self = shared_from_this();
    auto awaitable = CallbackAwaitable<AuthorizationStatus>([self, level](std::function<void(AuthorizationStatus)> report) {
        self->requestAuthorization(level, std::move(report));
    });
    co_return co_await awaitable;
}

void PhotoLibrary::setAuthorization(bool allowed)
{
    d->access.setAnswer(d->root, allowed);
}

void PhotoLibrary::forgetAuthorization()
{
    d->access.forget(d->root);
}

std::shared_ptr<PhotoLibrary> PhotoLibrary::withRoot(const QString &rootPath) const
{
    // Cloud folder, index directory and settings file carry over, and both prompts are shared
    // below. The loaded snapshot is not, so the new library scans for itself, and its access
    // answer is looked up under the new root.
    LibraryConfiguration configuration = d->configuration;
    configuration.rootPath = absoluteClean(rootPath);
    auto other = create(configuration);
    other->d->accessPrompt = d->accessPrompt;
    other->d->deletionPrompt = d->deletionPrompt;
    return other;
}

void PhotoLibrary::saveAsChosenRoot() const
{
    saveRootChoice(d->root, d->configuration.settingsFile);
}

void PhotoLibrary::setAccessPrompt(std::shared_ptr<AccessPrompt> prompt)
{
    d->accessPrompt = std::move(prompt);
}

void PhotoLibrary::setDeletionPrompt(std::shared_ptr<DeletionPrompt> prompt)
{
    d->deletionPrompt = std::move(prompt);
}

std::shared_ptr<DeletionPrompt> PhotoLibrary::deletionPrompt() const
{
    return d->deletionPrompt;
}

// --------------------------------------------------------------------------------------- loading

namespace {
TreeScan scanWithIndex(const QString &tree, const QString &indexDirectory, bool &indexUsed)
{
    const QString indexFile = LibraryIndex::filePath(indexDirectory, tree);
    const auto previous = LibraryIndex::load(indexFile, tree);
    // Accumulates over calls: once the local tree has used an index, a cloud tree without one does
    // not reset it.
    indexUsed = indexUsed || !previous.isEmpty();
    TreeScan scan = LibraryScanner::scan(tree, previous);
    // An unreadable tree leaves its old index in place, so a network share that was offline need
    // not have every file reopened when it returns.
    if (scan.readable && scan.indexChanged)
        (void)LibraryIndex::save(indexFile, tree, scan.index);   // a lost index only costs time
    return scan;
}

// The caller holds loadMutex.
void scanNow(LibraryState &d, const PhotoLibrary &library)
{
    // Without access both lists stay empty and an empty snapshot is still published, so the
    // library then counts as loaded, with zero photos.
    LibraryLoadReport report;
    std::vector<std::shared_ptr<AssetRecord>> local;
    std::vector<std::shared_ptr<AssetRecord>> cloud;
    // Nothing is looked at before the user allowed it.
    if (grantsAccess(library.authorizationStatus())) {
        TreeScan localScan = scanWithIndex(d.root, d.indexDirectory, report.indexUsed);
        report.filesOpened += localScan.filesOpened;
        report.filesSkipped += localScan.filesSkipped;
        local = std::move(localScan.photos);
        if (!d.cloud.isEmpty()) {
            TreeScan cloudScan = scanWithIndex(d.cloud, d.indexDirectory, report.indexUsed);
            report.filesOpened += cloudScan.filesOpened;
            report.filesSkipped += cloudScan.filesSkipped;
            cloud = std::move(cloudScan.photos);
        }
    }
    auto snapshot = LibrarySnapshot::build(d.tag, std::move(local), std::move(cloud),
                                           QDateTime::currentSecsSinceEpoch());
    report.photos = int(snapshot->records.size());
    // Taken after the slow work is done, so fetches can go on reading the old snapshot during a
    // scan. Snapshot and report are swapped under one lock and belong to the same load.
    std::lock_guard lock(d.mutex);
    d.snapshot = std::move(snapshot);
    d.report = report;
}
}

QCoro::Task<void> PhotoLibrary::reload()
{
    auto self = shared_from_this();
    auto awaitable = CallbackAwaitable<bool>([self](std::function<void(bool)> report) {
        // The completion is sent to the GUI thread, because the scan that calls it runs on a pool
        // thread.
        auto done = [report = std::move(report)] { postToGuiThread([report] { report(true); }); };
        // A job is started just when enqueue returns true; otherwise this request relies on the
        // entry it has queued. The job holds the library strongly, so it may finish after the
        // other owners are gone.
        if (self->d->reloads.enqueue(std::move(done)))
            imaging::workThreads()->start([self] { self->d->reloads.scanUntilServed([&self] { self->reloadBlocking(); }); });
    });
    co_await awaitable;
}

void PhotoLibrary::reloadBlocking()
{
    // Waits for a running scan and then scans again, unlike currentSnapshot, which accepts the
    // result of the scan it waited for.
    std::lock_guard loading(d->loadMutex);
    scanNow(*d, *this);
}

bool PhotoLibrary::hasLoaded() const
{
    std::lock_guard lock(d->mutex);
    return d->snapshot != nullptr;
}

LibraryLoadReport PhotoLibrary::lastLoadReport() const
{
    std::lock_guard lock(d->mutex);
    return d->report;
}

// --------------------------------------------------------------------------------------- fetches

namespace {
std::shared_ptr<const LibrarySnapshot> currentSnapshot(LibraryState &d, const PhotoLibrary &library)
{
    {
        std::lock_guard lock(d.mutex);
        if (d.snapshot)
            return d.snapshot;
    }
    // Fetches meeting a running load take its result instead of scanning once more each.
    std::lock_guard loading(d.loadMutex);
    {
        // The second look is what saves the work: of five threads arriving at an unloaded library,
        // the first scans and the other four find its snapshot here.
        std::lock_guard lock(d.mutex);
        if (d.snapshot)
            return d.snapshot;
    }
    // The lock on mutex has been released by the block above, as it must be: scanNow locks it
    // itself, and a std::mutex cannot be locked twice by one thread.
    scanNow(d, library);
    std::lock_guard lock(d.mutex);
    return d.snapshot;
}

struct Loaded
{
    // Shared ownership keeps the records alive for the whole fetch, even if a reload replaces the
    // library's snapshot meanwhile.
    std::shared_ptr<const LibrarySnapshot> snapshot;
    std::weak_ptr<PhotoLibrary> library;
};

// What every fetch answers from: the loaded snapshot (loading first when none is), and the
// library the answered photos and albums point back to; none without access. Fetches are
// const, yet what they answer lets its holder change the library: this is the one place that
// lends it out.
std::optional<Loaded> loadedForFetch(const PhotoLibrary &library, LibraryState &d)
{
    if (!grantsAccess(library.authorizationStatus()))
        return std::nullopt;
    // Kept as a weak pointer, so photos and albums held by a caller do not keep the library alive.
    return Loaded{currentSnapshot(d, library), std::const_pointer_cast<PhotoLibrary>(library.weak_from_this().lock())};
}

bool isNewestFirst(const FetchOptions &options)
{
    // True for a single descending creation date, the order the snapshot already has. A second
    // sort key makes it false, even if the first is that date.
    return options.sortDescriptors.size() == 1 && options.sortDescriptors.first().key == SortDescriptor::Key::CreationDate
        && !options.sortDescriptors.first().ascending;
}

// Members are in the snapshot's newest-first order already.
FetchResult<LibraryAsset> select(const LibrarySnapshot &snapshot, const QList<int> *members, const FetchOptions &options,
                                 const std::weak_ptr<PhotoLibrary> &library)
{
    const qsizetype total = members ? members->size() : qsizetype(snapshot.records.size());
    const bool ordered = isNewestFirst(options);
    // Zero or a negative limit means no limit.
    const qsizetype limit = options.fetchLimit > 0 ? options.fetchLimit : total;
    QList<LibraryAsset> assets;
    assets.reserve(ordered ? std::min(limit, total) : total);
    for (qsizetype i = 0; i < total; ++i) {
        const auto &record = snapshot.records[size_t(members ? members->at(i) : i)];
        LibraryAsset asset(record, library);
        if (!options.matches(asset))
            continue;
        assets.append(std::move(asset));
        // Stopping early is right only in snapshot order. With a limit of 3, the first three
        // matches are the newest three; under another order the best match may come last, so
        // everything is gathered, sorted and then cut.
        if (ordered && assets.size() >= limit)
            break;
    }
    if (!ordered) {
        // A stable sort leaves photos that compare equal in newest-first order, so repeated
        // fetches from one snapshot agree.
        std::stable_sort(assets.begin(), assets.end(),
                         [&options](const LibraryAsset &a, const LibraryAsset &b) { return options.lessThan(a, b); });
        if (assets.size() > limit)
            assets.resize(limit);
    }
    return FetchResult<LibraryAsset>(std::move(assets));
}
}

FetchResult<LibraryAsset> PhotoLibrary::fetchAssets(const FetchOptions &options) const
{
    const auto loaded = loadedForFetch(*this, *d);
    if (!loaded)
        return {};
    return select(*loaded->snapshot, nullptr, options, loaded->library);
}

FetchResult<LibraryAsset> PhotoLibrary::fetchAlbumMembers(const LibraryAlbum &collection, const FetchOptions &options,
                                                         bool keyOnly) const
{
    // A null album is answered without touching the snapshot, so it cannot trigger a first scan.
    const auto loaded = collection.isNull() ? std::nullopt : loadedForFetch(*this, *d);
    if (!loaded)
        return {};
    // The album as this load knows it: its members index this snapshot.
    const auto album = loaded->snapshot->albumsByIdentifier.value(collection.localIdentifier());
    // The album may come from an earlier load and be gone from this one; the answer is then empty.
    if (!album)
        return {};
    return select(*loaded->snapshot, keyOnly ? &album->keyMembers : &album->members, options, loaded->library);
}

FetchResult<LibraryAsset> PhotoLibrary::fetchAssets(const LibraryAlbum &collection, const FetchOptions &options) const
{
    return fetchAlbumMembers(collection, options, false);
}

FetchResult<LibraryAsset> PhotoLibrary::fetchKeyAssets(const LibraryAlbum &collection, const FetchOptions &options) const
{
    return fetchAlbumMembers(collection, options, true);
}

FetchResult<LibraryAsset> PhotoLibrary::fetchAssetsWithLocalIdentifiers(const QStringList &identifiers,
                                                                        const FetchOptions &options) const
{
    const auto loaded = loadedForFetch(*this, *d);
    if (!loaded)
        return {};
    const LibrarySnapshot &snapshot = *loaded->snapshot;
    QList<int> members;
    for (const QString &identifier : identifiers) {
        const auto it = snapshot.byIdentifier.constFind(identifier);
        // Unknown identifiers are dropped and repeated ones count once, at their first place: b,
        // a, b gives b, a.
        if (it != snapshot.byIdentifier.cend() && !members.contains(*it))
            members.append(*it);
    }
    if (options.sortDescriptors.isEmpty()) {
        // Without an order asked for, the order of the identifiers given.
        QList<LibraryAsset> assets;
        for (int index : members) {
            LibraryAsset asset(snapshot.records[size_t(index)], loaded->library);
            // The limit counts photos that passed the filter, not identifiers looked at.
            if (options.matches(asset) && (options.fetchLimit <= 0 || assets.size() < options.fetchLimit))
                assets.append(asset);
        }
        return FetchResult<LibraryAsset>(std::move(assets));
    }
    // Record indexes rise from newest to oldest, so sorting them restores the order select relies
    // on for its early stop: 7, 2, 5 becomes 2, 5, 7.
    std::sort(members.begin(), members.end());
    return select(snapshot, &members, options, loaded->library);
}

FetchResult<LibraryAlbum> PhotoLibrary::fetchAssetCollections(AssetCollectionType type, AssetCollectionSubtype subtype) const
{
    const auto loaded = loadedForFetch(*this, *d);
    if (!loaded)
        return {};
    // Every type other than Album is answered from the smart albums.
    const auto &albums = type == AssetCollectionType::Album ? loaded->snapshot->userAlbums : loaded->snapshot->smartAlbums;
    QList<LibraryAlbum> result;
    for (const auto &album : albums) {
        if (subtype == AssetCollectionSubtype::Any || album->subtype == subtype)
            result.append(LibraryAlbum(album, loaded->library));
    }
    return FetchResult<LibraryAlbum>(std::move(result));
}

FetchResult<LibraryAlbum> PhotoLibrary::fetchAssetCollectionsContainingAsset(const LibraryAsset &asset,
                                                                             AssetCollectionType type) const
{
    const auto loaded = asset.isNull() ? std::nullopt : loadedForFetch(*this, *d);
    if (!loaded)
        return {};
    const LibrarySnapshot &snapshot = *loaded->snapshot;
    // Looked up by identifier, since the photo may stem from an older snapshot where its index was
    // different.
    const auto it = snapshot.byIdentifier.constFind(asset.localIdentifier());
    if (it == snapshot.byIdentifier.cend())
        return {};
    const int index = *it;
    const auto &albums = type == AssetCollectionType::Album ? snapshot.userAlbums : snapshot.smartAlbums;
    QList<LibraryAlbum> result;
    for (const auto &album : albums) {
        // Works because members are ascending record indexes. A build step that left them in
        // another order would make this miss photos without any error.
        if (std::binary_search(album->members.cbegin(), album->members.cend(), index))
            result.append(LibraryAlbum(album, loaded->library));
    }
    return FetchResult<LibraryAlbum>(std::move(result));
}

// --------------------------------------------------------------------------------------- changes

namespace {
// The parameters are taken by value because a coroutine frame keeps its own copies; references
// could dangle once the caller returns at the first suspension.
QCoro::Task<void> runChanges(std::shared_ptr<PhotoLibrary> library, std::function<void(LibraryChanges &)> changeBlock,
                             std::function<void(const ChangeResult &)> completion)
{
    const ChangeResult result = co_await library->performChanges(std::move(changeBlock));
    completion(result);
}
}

void PhotoLibrary::performChanges(std::function<void(LibraryChanges &)> changeBlock,
                                  std::function<void(const ChangeResult &)> completion)
{
    // The returned task is dropped on purpose: a QCoro coroutine runs on without it and reports
    // through the completion.
    runChanges(shared_from_this(), std::move(changeBlock), std::move(completion));
}

QCoro::Task<ChangeResult> PhotoLibrary::performChanges(std::function<void(LibraryChanges &)> changeBlock)
{
    // The code after each co_await still uses this object's state, so the frame must own the
    // library until the end.
    auto self = shared_from_this();
    auto changes = std::make_shared<LibraryChanges>();
    // The block runs on a file pool thread, not on the caller's, so it must not touch GUI objects.
    // A null block records nothing and goes on as an empty change.
    QFuture<void> recording = QtConcurrent::run(fileThreadPool(), [changeBlock = std::move(changeBlock), changes] {
        if (changeBlock)
            changeBlock(*changes);
    });
    co_await recording;
    // Answers never arrive inside the call that asked, even when the pool was quicker.
    auto later = laterOnGuiThread();
    co_await later;
    // Checked after recording, just before anything is asked or changed, so access withdrawn while
    // the block ran still stops the transaction.
    if (!grantsAccess(authorizationStatus()))
        co_return ChangeResult{false, QStringLiteral("no access to the photo library"), {}, false, {}};
    // One question covers all deletions. Without a yes the whole transaction ends here, recorded
    // additions included; a change with no deletions skips the question.
    if (!changes->deletions().isEmpty()) {
        auto prompt = d->deletionPrompt;
        if (!prompt)
            co_return ChangeResult{false, QStringLiteral("nobody could confirm the deletion"), {}, false, {}};
        const QList<LibraryAsset> deletions = changes->deletions();
        auto confirmation = CallbackAwaitable<bool>([prompt, deletions](std::function<void(bool)> answer) {
            // The prompt may answer on any thread; posting brings the coroutine back to the GUI
            // thread.
            prompt->confirmDeletion(deletions, [answer](bool confirmed) { postToGuiThread([answer, confirmed] { answer(confirmed); }); });
        });
        const bool confirmed = co_await confirmation;
        if (!confirmed)
            co_return ChangeResult{false, QStringLiteral("the deletion was not confirmed"), {}, true, {}};
    }
    std::shared_ptr<const LibrarySnapshot> snapshot;
    {
        std::lock_guard lock(d->mutex);
        // Read after the confirmation, so a reload finished while the question was open is taken
        // into account. It is null when nothing has been loaded yet.
        snapshot = d->snapshot;
    }
    const ChangeTransaction::Places places{d->root, d->cloud, d->tag};
    // The job captures the shared snapshot, which keeps the raw pointer passed to apply valid even
    // if a reload swaps in another. No reload is started here, so seeing the new state in fetches
    // is up to the caller.
    QFuture<ChangeResult> applying = QtConcurrent::run(fileThreadPool(), [changes, places, snapshot] {
        return ChangeTransaction::apply(*changes, places, snapshot.get());
    });
    co_return co_await applying;
}
