#include "platform/photolibrary/PhotoLibrary.h"

#include <QDir>
#include <QStandardPaths>

struct LibraryState
{
    LibraryConfiguration configuration;
};

PhotoLibrary::PhotoLibrary(LibraryConfiguration configuration)
    : d(std::make_unique<LibraryState>())
{
    d->configuration = std::move(configuration);
}

PhotoLibrary::~PhotoLibrary() = default;

std::shared_ptr<PhotoLibrary> PhotoLibrary::create(LibraryConfiguration configuration)
{
    return std::shared_ptr<PhotoLibrary>(new PhotoLibrary(std::move(configuration)));
}

namespace {
std::shared_ptr<PhotoLibrary> &sharedInstance()
{
    static std::shared_ptr<PhotoLibrary> instance;
    return instance;
}
}

std::shared_ptr<PhotoLibrary> PhotoLibrary::shared()
{
    auto &instance = sharedInstance();
    if (!instance)
        instance = create(LibraryConfiguration{defaultRootPath(), {}, {}, {}});
    return instance;
}

void PhotoLibrary::setShared(std::shared_ptr<PhotoLibrary> library)
{
    sharedInstance() = std::move(library);
}

QString PhotoLibrary::savedRootPath(const QString &)
{
    return {};
}

void PhotoLibrary::saveRootChoice(const QString &, const QString &)
{
}

QString PhotoLibrary::defaultRootPath(const QString &settingsFile)
{
    const QString saved = savedRootPath(settingsFile);
    return saved.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) : saved;
}

QString PhotoLibrary::rootPath() const { return d->configuration.rootPath; }
QString PhotoLibrary::cloudPath() const { return d->configuration.cloudPath; }
QString PhotoLibrary::identifierTag() const { return {}; }

AuthorizationStatus PhotoLibrary::authorizationStatus(AccessLevel) const
{
    return AuthorizationStatus::NotDetermined;
}

void PhotoLibrary::requestAuthorization(AccessLevel level, std::function<void(AuthorizationStatus)> handler)
{
    handler(authorizationStatus(level));
}

QCoro::Task<AuthorizationStatus> PhotoLibrary::requestAuthorization(AccessLevel level)
{
    co_return authorizationStatus(level);
}

void PhotoLibrary::setAuthorization(bool) {}
void PhotoLibrary::forgetAuthorization() {}
void PhotoLibrary::setAccessPrompt(std::shared_ptr<AccessPrompt>) {}
void PhotoLibrary::setDeletionPrompt(std::shared_ptr<DeletionPrompt>) {}

QCoro::Task<void> PhotoLibrary::reload()
{
    co_return;
}

void PhotoLibrary::reloadBlocking() {}
bool PhotoLibrary::hasLoaded() const { return false; }
LibraryLoadReport PhotoLibrary::lastLoadReport() const { return {}; }

FetchResult<LibraryAsset> PhotoLibrary::fetchAssets(const FetchOptions &) const { return {}; }
FetchResult<LibraryAsset> PhotoLibrary::fetchAssets(const LibraryAlbum &, const FetchOptions &) const { return {}; }
FetchResult<LibraryAsset> PhotoLibrary::fetchKeyAssets(const LibraryAlbum &, const FetchOptions &) const { return {}; }
FetchResult<LibraryAsset> PhotoLibrary::fetchAssetsWithLocalIdentifiers(const QStringList &, const FetchOptions &) const { return {}; }
FetchResult<LibraryAlbum> PhotoLibrary::fetchAssetCollections(AssetCollectionType, AssetCollectionSubtype) const { return {}; }
FetchResult<LibraryAlbum> PhotoLibrary::fetchAssetCollectionsContainingAsset(const LibraryAsset &, AssetCollectionType) const { return {}; }

RequestID PhotoLibrary::requestContentEditingInput(const LibraryAsset &, ContentEditingInputRequestOptions,
                                                   ContentEditingCompletion completion)
{
    completion(std::nullopt);
    return InvalidRequestID;
}

void PhotoLibrary::cancelContentEditingInputRequest(RequestID) {}

QCoro::Task<std::optional<ContentEditingInput>> PhotoLibrary::contentEditingInput(LibraryAsset, ContentEditingInputRequestOptions)
{
    co_return std::nullopt;
}

void PhotoLibrary::performChanges(std::function<void(LibraryChanges &)>, std::function<void(const ChangeResult &)> completion)
{
    completion(ChangeResult{false, QStringLiteral("not available"), {}});
}

QCoro::Task<ChangeResult> PhotoLibrary::performChanges(std::function<void(LibraryChanges &)>)
{
    co_return ChangeResult{false, QStringLiteral("not available"), {}};
}
