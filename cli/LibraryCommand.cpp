// `pelorin library`: looks at a photo library without the window.

#include "cli/Commands.h"
#include "cli/LibraryAccessQuestion.h"
#include "cli/LibraryListing.h"
#include "cli/PrintableText.h"
#include "platform/photolibrary/PhotoLibrary.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHash>
#include <QJsonDocument>
#include <QTextStream>
#include <QTimer>
#include <qcoro/qcorotask.h>

namespace {

// The parsed command line, passed by value from here on: the coroutine that lists keeps its own
// copy while it waits for the library.
struct Options
{
    QString root;
    QString cloud;
    // Unset means all photos. A title given as an empty string is still a filter, so the two cases
    // must stay apart.
    std::optional<QString> album;
    bool albums = false;
    bool json = false;
    bool yes = false;
};

// Compact JSON holds no raw line breaks, since those inside strings are escaped, so a reader may
// split the output at newlines and parse each line by itself.
void writeLine(QTextStream &out, const QJsonObject &object)
{
    out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) << '\n';
}

// Each photo's albums, user albums before smart ones: one pass over the albums' members
// instead of a question per photo.
QHash<QString, QStringList> albumsByPhoto(const PhotoLibrary &library)
{
    // Keyed by the photo's identifier. A photo in no album gets no entry, and the caller's value()
    // then yields an empty list.
    QHash<QString, QStringList> albums;
    FetchOptions everyMember;   // the album's own order: no sorting, no filter
    everyMember.sortDescriptors = {{SortDescriptor::Key::CreationDate, false}};
    // The order of these two types is the order within each photo's list: a photo in user album A
    // and smart album S ends up with [A, S].
    for (const auto type : {AssetCollectionType::Album, AssetCollectionType::SmartAlbum}) {
        for (const LibraryAlbum &album : library.fetchAssetCollections(type)) {
            for (const LibraryAsset &member : library.fetchAssets(album, everyMember))
                albums[member.localIdentifier()].append(album.localIdentifier());
        }
    }
    return albums;
}

// Prints one line per photo and returns the exit code. It reads what the library has loaded, so it
// must run after reload(). An unknown album title gives 1 before anything reaches standard output;
// no photos at all is a success without output.
int listPhotos(const PhotoLibrary &library, const Options &options)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    FetchResult<LibraryAsset> photos;
    if (options.album) {
        std::optional<LibraryAlbum> chosen;
        // Searches the same list that --albums prints, so an album left out there cannot be named
        // here. The comparison is exact, including case, and when titles repeat the first one in
        // that order wins. An album without a title answers to "Albums".
        for (const LibraryAlbum &album : LibraryListing::pickerAlbums(library)) {
            if (LibraryListing::displayTitle(album) == *options.album) {
                chosen = album;
                break;
            }
        }
        if (!chosen) {
            err << "pelorin library: no album titled \"" << PrintableText::of(*options.album) << "\"\n";
            return 1;
        }
        photos = library.fetchAssets(*chosen, FetchOptions::imagesNewestFirst());
    } else {
        photos = library.fetchAssets(FetchOptions::imagesNewestFirst());
    }
    // The text lines do not show albums, so the walk through every album's members is made for
    // JSON only.
    const QHash<QString, QStringList> albums = options.json ? albumsByPhoto(library) : QHash<QString, QStringList>();
    for (const LibraryAsset &asset : photos) {
        // Path and size start empty and stay so when the library has no local file for the photo;
        // the formatters take the empty path as the sign for that.
        LibraryListing::PhotoLine line{asset, {}, 0, {}};
        // Where the original is on this device, as the load just found it.
        if (const auto file = library.localFile(asset)) {
            line.path = file->path;
            line.bytes = file->bytes;
        }
        if (options.json) {
            line.albums = albums.value(asset.localIdentifier());
            writeLine(out, LibraryListing::photoJson(line));
        } else {
            out << LibraryListing::photoText(line) << '\n';
        }
    }
    out.flush();
    return 0;
}

// Prints one line per picker album, empty folder albums included: those show a count of 0 and no
// key asset. The count and the key asset use the same image filter, so they agree with each other.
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

// A coroutine that takes the library and options by value, because its frame must own them across
// the wait: the timer's lambda that started it may be gone by the time it resumes. The pointer
// refers to a local of Commands::library(), which stays alive as that function is blocked in
// exec().
QCoro::Task<void> list(std::shared_ptr<PhotoLibrary> library, Options options, int *exitCode)
{
    // Both listings fetch from the loaded state, so nothing may be fetched before this completes.
    co_await library->reload();
    const int code = options.albums ? listAlbums(*library, options) : listPhotos(*library, options);
    *exitCode = code;
    // Ends the exec() in Commands::library(); the code stored just before is what that function
    // returns.
    QCoreApplication::exit(code);
}

} // namespace

// Returns 0 after a listing or the help, 1 when access is not obtained or the album is unknown,
// and 2 on a usage error. All usage checks come before the library is created, so a mistyped
// command never leads to the access question.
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
    // The parser takes the first entry for the program's name and skips it. Without this one,
    // `--json` as the first argument would be dropped silently.
    arguments.prepend(QStringLiteral("pelorin library"));
    // parse() reports errors instead of ending the program as process() would, which keeps the
    // exit code in this function's hands; the help option must then be handled here too.
    if (!parser.parse(arguments)) {
        QTextStream(stderr) << "pelorin library: " << parser.errorText() << '\n';
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        // The parser names the program file; the usage names the command.
        QString help = parser.helpText();
        // Replaces everything up to the first newline, which itself stays, so the description and
        // option list follow unchanged.
        help.replace(0, help.indexOf(QLatin1Char('\n')), QStringLiteral("Usage: pelorin library [options]"));
        QTextStream(stdout) << help;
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
    // Asked before the event loop starts and before anything is loaded. On refusal the reason is
    // already on standard error.
    if (!LibraryAccessQuestion::obtain(*library, options.yes, QStringLiteral("pelorin library")))
        return 1;
    int exitCode = 0;
    // Started from the event loop, so its exit request always finds the loop running.
    QTimer::singleShot(0, [library, options, &exitCode] { list(library, options, &exitCode); });
    // Blocks until list() requests the exit, which keeps exitCode valid for the reference captured
    // above.
    QCoreApplication::exec();
    return exitCode;
}
