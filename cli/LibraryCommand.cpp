// `pelorin library`: looks at a photo library without the window.

#include "cli/Commands.h"
#include "cli/LibraryAccessQuestion.h"
#include "cli/LibraryListing.h"
#include "platform/photolibrary/PhotoLibrary.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTextStream>
#include <QTimer>
#include <qcoro/qcorotask.h>

namespace {

struct Options
{
    QString root;
    QString cloud;
    std::optional<QString> album;
    bool albums = false;
    bool json = false;
    bool yes = false;
};

void writeLine(QTextStream &out, const QJsonObject &object)
{
    out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) << '\n';
}

// Access as the window would get it: the remembered answer, else the question (or --yes).
bool obtainAccess(PhotoLibrary &library, const Options &options, QTextStream &err)
{
    AuthorizationStatus status = library.authorizationStatus();
    if (status == AuthorizationStatus::Restricted) {
        err << "pelorin library: " << library.rootPath() << " does not exist or cannot be read\n";
        return false;
    }
    if (options.yes && status != AuthorizationStatus::Authorized) {
        library.setAuthorization(true);
        return true;
    }
    if (status == AuthorizationStatus::NotDetermined) {
        const auto answer = LibraryAccessQuestion::ask(library.rootPath());
        if (!answer) {
            err << "pelorin library: no answer, access stays undecided\n";
            return false;
        }
        library.setAuthorization(*answer);
        status = library.authorizationStatus();
    }
    if (status != AuthorizationStatus::Authorized && status != AuthorizationStatus::Limited) {
        err << "pelorin library: access to the photos in " << library.rootPath()
            << " is not allowed (run with --yes to allow it)\n";
        return false;
    }
    return true;
}

QCoro::Task<int> listPhotos(std::shared_ptr<PhotoLibrary> library, Options options)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    FetchResult<LibraryAsset> photos;
    if (options.album) {
        std::optional<LibraryAlbum> chosen;
        for (const LibraryAlbum &album : LibraryListing::pickerAlbums(*library)) {
            if (LibraryListing::displayTitle(album) == *options.album) {
                chosen = album;
                break;
            }
        }
        if (!chosen) {
            err << "pelorin library: no album titled \"" << *options.album << "\"\n";
            co_return 1;
        }
        photos = library->fetchAssets(*chosen, FetchOptions::imagesNewestFirst());
    } else {
        photos = library->fetchAssets(FetchOptions::imagesNewestFirst());
    }
    for (const LibraryAsset &asset : photos) {
        LibraryListing::PhotoLine line{asset, {}, 0, {}};
        // The same question the application asks: where is the original, on this device?
        const auto input = co_await library->contentEditingInput(asset, ContentEditingInputRequestOptions{});
        if (input && input->fullSizeImageURL) {
            line.path = input->fullSizeImageURL->toLocalFile();
            const QFileInfo info(line.path);
            line.bytes = info.isFile() ? info.size() : 0;
        }
        if (options.json) {
            for (const LibraryAlbum &album : library->fetchAssetCollectionsContainingAsset(asset, AssetCollectionType::Album))
                line.albums.append(album.localIdentifier());
            for (const LibraryAlbum &album : library->fetchAssetCollectionsContainingAsset(asset, AssetCollectionType::SmartAlbum))
                line.albums.append(album.localIdentifier());
            writeLine(out, LibraryListing::photoJson(line));
        } else {
            out << LibraryListing::photoText(line) << '\n';
        }
    }
    out.flush();
    co_return 0;
}

int listAlbums(const PhotoLibrary &library, const Options &options)
{
    QTextStream out(stdout);
    for (const LibraryAlbum &album : LibraryListing::pickerAlbums(library)) {
        LibraryListing::AlbumLine line{album, int(library.fetchAssets(album, FetchOptions::imagesNewestFirst()).count()), {}};
        if (auto key = library.fetchKeyAssets(album, FetchOptions::imagesNewestFirst(1)).firstObject())
            line.keyAsset = key->localIdentifier();
        if (options.json)
            writeLine(out, LibraryListing::albumJson(line));
        else
            out << LibraryListing::albumText(line) << '\n';
    }
    return 0;
}

QCoro::Task<void> list(std::shared_ptr<PhotoLibrary> library, Options options, int *exitCode)
{
    co_await library->reload();
    const int code = options.albums ? listAlbums(*library, options) : co_await listPhotos(library, options);
    *exitCode = code;
    QCoreApplication::exit(code);
}

} // namespace

int Commands::library(const QStringList &args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Lists the photos of a photo library, newest first, or its albums as the photo picker shows them."));
    parser.addHelpOption();
    const QCommandLineOption libraryOption(QStringLiteral("library"), QStringLiteral("the library's folder (default: the chosen one, else Pictures)"), QStringLiteral("DIR"));
    const QCommandLineOption cloudOption(QStringLiteral("cloud"), QStringLiteral("a cloud-storage folder whose photos are not on this device"), QStringLiteral("DIR"));
    const QCommandLineOption albumOption(QStringLiteral("album"), QStringLiteral("only the photos of the album with this title"), QStringLiteral("TITLE"));
    const QCommandLineOption albumsOption(QStringLiteral("albums"), QStringLiteral("list the albums instead of the photos"));
    const QCommandLineOption jsonOption(QStringLiteral("json"), QStringLiteral("one JSON object per line"));
    const QCommandLineOption yesOption(QStringLiteral("yes"), QStringLiteral("allow access without asking (remembered, as the access dialog would)"));
    parser.addOptions({libraryOption, cloudOption, albumOption, albumsOption, jsonOption, yesOption});
    QStringList arguments = args;
    arguments.prepend(QStringLiteral("pelorin library"));
    if (!parser.parse(arguments)) {
        QTextStream(stderr) << "pelorin library: " << parser.errorText() << '\n';
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << parser.helpText().replace(QStringLiteral("Usage: pelorin library"), QStringLiteral("Usage: pelorin library"));
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        QTextStream(stderr) << "pelorin library: unexpected argument " << parser.positionalArguments().first() << '\n';
        return 2;
    }
    Options options;
    options.root = parser.isSet(libraryOption) ? parser.value(libraryOption) : PhotoLibrary::defaultRootPath();
    options.cloud = parser.value(cloudOption);
    if (parser.isSet(albumOption))
        options.album = parser.value(albumOption);
    options.albums = parser.isSet(albumsOption);
    options.json = parser.isSet(jsonOption);
    options.yes = parser.isSet(yesOption);
    if (options.albums && options.album) {
        QTextStream(stderr) << "pelorin library: --album and --albums do not go together\n";
        return 2;
    }

    auto library = PhotoLibrary::create(LibraryConfiguration{options.root, options.cloud, {}, {}});
    QTextStream err(stderr);
    if (!obtainAccess(*library, options, err))
        return 1;
    int exitCode = 0;
    // Started from the event loop, so its exit request always finds the loop running.
    QTimer::singleShot(0, [library, options, &exitCode] { list(library, options, &exitCode); });
    QCoreApplication::exec();
    return exitCode;
}
