#include "cli/CompressLibrary.h"

#include "cli/CompressLibraryPrinter.h"
#include "cli/Interruption.h"
#include "cli/LibraryAccessQuestion.h"
#include "cli/LibraryListing.h"
#include "cli/PrintableText.h"
#include "cli/ProgressBar.h"
#include "cli/TerminalQuestion.h"
#include "core/assets/PHPhotoAsset.h"
#include "core/compression/CompressionModel.h"
#include "platform/imaging/WorkThreads.h"
#include "platform/photolibrary/PhotoLibrary.h"
#include "platform/preferences/Preferences.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>
#include <QTimer>

namespace {

// The deletion confirmation, asked on the terminal (on standard error, so that standard output
// stays machine-readable) or answered yes at once with --yes. No answer means no.
class TerminalDeletionQuestion : public DeletionPrompt
{
public:
    explicit TerminalDeletionQuestion(bool yes) : m_yes(yes) {}

    // Calls `answer` once, before it returns, on both paths; the terminal question blocks until it
    // is settled.
    void confirmDeletion(const QList<LibraryAsset> &assets, std::function<void(bool)> answer) override
    {
        if (m_yes) {
            answer(true);
            return;
        }
        const QString question = assets.size() == 1 ? QStringLiteral("Move 1 original photo to the Trash?")
                                                    : QStringLiteral("Move %1 original photos to the Trash?").arg(assets.size());
        answer(TerminalQuestion::yesOrNo(question, 1).value_or(false));
    }

private:
    bool m_yes;
};

// An identifier as the library writes it, or a photo's path (absolute, or below the root).
QString toIdentifier(const PhotoLibrary &library, const QString &given)
{
    const QString prefix = library.identifierTag() + QLatin1Char(':');
    if (given.startsWith(prefix))
        return given;
    const QDir root(library.rootPath());
    // With the root /photos, "/photos/a/b.jpg" becomes "a/b.jpg", and so does "b.jpg" given from
    // inside /photos/a. A relative path that exists from the current folder is read from there
    // first; one that does not is taken as below the root.
    QString relative = given;
    if (QFileInfo(given).isAbsolute())
        relative = root.relativeFilePath(given);
    else if (QFileInfo::exists(given))
        relative = root.relativeFilePath(QFileInfo(given).absoluteFilePath());
    // Identifiers are compared as text, so "./a//b.jpg" has to become "a/b.jpg" first.
    return prefix + QDir::cleanPath(relative);
}

struct Selection
{
    QList<LibraryAsset> assets;
    QList<LibraryAsset> skippedCopies;   // copies saved by an earlier run, left out
    QString error;
};

// A whole library or album run again would otherwise compress the copies it saved last time
// (a little smaller for the date block they carry) and save them once more, doubling the
// library run after run. Photos named one by one are always taken.
void leaveOutSavedCopies(const PhotoLibrary &library, Selection &selection)
{
    QList<LibraryAsset> kept;
    for (const LibraryAsset &asset : std::as_const(selection.assets)) {
        if (library.isSavedCopy(asset))
            selection.skippedCopies.append(asset);
        else
            kept.append(asset);
    }
    selection.assets = kept;
}

Selection select(const PhotoLibrary &library, const CompressLibrary::Options &options)
{
    const FetchOptions newestFirst = FetchOptions::imagesNewestFirst();
    Selection selection;
    if (!options.compress.files.isEmpty()) {
        QStringList wanted;
        for (const QString &given : options.compress.files)
            wanted.append(toIdentifier(library, given));
        QHash<QString, LibraryAsset> found;
        for (const LibraryAsset &asset : library.fetchAssetsWithLocalIdentifiers(wanted, newestFirst))
            found.insert(asset.localIdentifier(), asset);
        // The order given is the selection order, as the picker keeps the order of taps.
        for (qsizetype i = 0; i < wanted.size(); ++i) {
            if (!found.contains(wanted.at(i))) {
                selection.assets.clear();
                selection.error = QStringLiteral("no photo '%1' in the library").arg(PrintableText::of(options.compress.files.at(i)));
                return selection;
            }
            selection.assets.append(found.value(wanted.at(i)));
        }
        return selection;
    }
    if (options.album) {
        // The albums and titles the picker offers, as `pelorin library --album` finds them.
        for (const LibraryAlbum &album : LibraryListing::pickerAlbums(library)) {
            if (LibraryListing::displayTitle(album) == *options.album) {
                selection.assets = library.fetchAssets(album, newestFirst).objects();
                if (!options.includeCopies)
                    leaveOutSavedCopies(library, selection);
                return selection;
            }
        }
        selection.error = QStringLiteral("no album titled '%1' in the library").arg(PrintableText::of(*options.album));
        return selection;
    }
    selection.assets = library.fetchAssets(newestFirst).objects();
    if (!options.includeCopies)
        leaveOutSavedCopies(library, selection);
    return selection;
}

} // namespace

CompressLibrary::Parse CompressLibrary::parse(const QStringList &args)
{
    Parse result;
    const QString keepDate = QStringLiteral("keep-date");
    const QString noKeepDate = QStringLiteral("no-keep-date");
    QCommandLineParser parser;
    const QCommandLineOption cloud(QStringLiteral("cloud"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption album(QStringLiteral("album"), QString(), QStringLiteral("TITLE"));
    const QCommandLineOption save(QStringLiteral("save"));
    const QCommandLineOption removeOriginals(QStringLiteral("remove-originals"));
    const QCommandLineOption yes(QStringLiteral("yes"));
    const QCommandLineOption includeCopies(QStringLiteral("include-copies"));
    const QList<QCommandLineOption> own{cloud, album, save, QCommandLineOption(keepDate), QCommandLineOption(noKeepDate),
                                       removeOriginals, yes, includeCopies};
    if (const auto error = CompressArguments::parseInto(parser, own, args)) {
        result.error = *error;
        return result;
    }
    Options options;
    if (parser.isSet(cloud)) {
        if (parser.value(cloud).isEmpty()) {
            result.error = QStringLiteral("--cloud needs a folder");
            return result;
        }
        options.cloudDir = parser.value(cloud);
    }
    if (parser.isSet(album))
        options.album = parser.value(album);
    options.save = parser.isSet(save);
    // The later of --keep-date and --no-keep-date holds.
    for (const QString &name : parser.optionNames()) {
        if (name == keepDate || name == noKeepDate)
            options.keepDate = name == keepDate;
    }
    options.removeOriginals = parser.isSet(removeOriginals);
    options.yes = parser.isSet(yes);
    options.includeCopies = parser.isSet(includeCopies);
    CompressParse common = CompressArguments::read(parser);
    if (!common.options) {
        result.error = common.error;
        return result;
    }
    options.compress = *common.options;
    if (options.compress.help) {
        result.options = options;
        return result;
    }
    if (options.compress.outputDir)
        result.error = QStringLiteral("--output does not apply to library photos: they go into a new run folder");
    else if (options.compress.encoder != EncoderProfile::Shipped)
        result.error = QStringLiteral("--encoder does not apply to library photos");
    else if ((options.keepDate || options.removeOriginals) && !options.save)
        result.error = QStringLiteral("--keep-date, --no-keep-date and --remove-originals only apply with --save");
    else if (options.album && !options.compress.files.isEmpty())
        result.error = QStringLiteral("give either --album or photo identifiers, not both");
    else
        result.options = options;
    return result;
}

int CompressLibrary::command(const QStringList &args)
{
    const Parse parsed = parse(args);
    if (!parsed.options) {
        QTextStream(stderr) << "pelorin compress: " << parsed.error << "\n\n" << usage();
        return 2;
    }
    if (parsed.options->compress.help) {
        QTextStream(stdout) << usage();
        return 0;
    }
    // The run is a coroutine on the application's event loop; it ends the loop with its status.
    QTimer::singleShot(0, qApp, [options = *parsed.options] {
        run(options).then([](int status) { QCoreApplication::exit(status); });
    });
    return QCoreApplication::exec();
}

QCoro::Task<int> CompressLibrary::run(Options options)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (options.compress.jobs > 0)
        imaging::setPhotosInFlight(options.compress.jobs);
    auto library = PhotoLibrary::create(LibraryConfiguration{
        QFileInfo(*options.compress.libraryDir).absoluteFilePath(),
        options.cloudDir.isEmpty() ? QString() : QFileInfo(options.cloudDir).absoluteFilePath(), {}, {}});
    library->setDeletionPrompt(std::make_shared<TerminalDeletionQuestion>(options.yes));
    if (!LibraryAccessQuestion::obtain(*library, options.yes, QStringLiteral("pelorin compress")))
        co_return 1;
    co_await library->reload();

    // A photo or album that is not there is the library's answer, not a usage error: 1, as
    // `pelorin library --album` answers it.
    const Selection selection = select(*library, options);
    if (!selection.error.isEmpty()) {
        err << "pelorin compress: " << selection.error << '\n';
        co_return 1;
    }
    QList<PHPhotoAssetPtr> assets;
    QStringList identifiers;
    for (const LibraryAsset &asset : selection.assets) {
        assets.append(std::make_shared<PHPhotoAsset>(asset));
        identifiers.append(asset.localIdentifier());
    }

    // Runs from here do not count towards the window's review prompt: no runFinished hook.
    // The kept date is this run's choice, else the user's setting, never written back.
    CompressionModelHooks hooks;
    const std::optional<bool> keepDate = options.keepDate;
    hooks.keepOriginalDate = [keepDate] { return keepDate.value_or(Preferences::shared()->keepOriginalDate()); };
    const auto model = std::make_shared<CompressionModel>(library, assets, std::move(hooks));
    model->setQuality(options.compress.quality);
    model->setResolution(options.compress.resolution);

    CompressLibraryPrinter printer(out, options.compress.json);
    for (const LibraryAsset &copy : selection.skippedCopies)
        printer.skippedCopy(copy.localIdentifier());
    if (assets.isEmpty())
        printer.noPhotos();
    ProgressBar bar(int(assets.size()));
    QObject::connect(model.get(), &CompressionModel::outcomeAdded, model.get(), [&](int position) {
        bar.clear();
        printer.photo(identifiers.at(position), model->outcomes().at(std::size_t(position)));
        bar.update(position + 1);
    });
    // Interrupted while compressing, the run starts no further photo and reports the ones in
    // flight; nothing is saved. A save or removal under way ends whole, even on a second signal
    // (the library's transaction is all or nothing, but only if it is let finish), and no later
    // step starts.
    Interruption interruption([model](int) { model->stopRun(); });
    auto interrupted = [&](const QString &skipped) {
        const int signo = interruption.caughtSignal();
        if (signo)
            printer.interrupted(signo, skipped);
        return signo;
    };
    const QString saveStep = options.save ? QStringLiteral("save") : QString();
    const QString removalStep = options.removeOriginals ? QStringLiteral("removal") : QString();
    co_await model->compress();
    bar.clear();
    printer.summary(*model, model->runFolder());
    if (const int signo = interrupted(saveStep))
        co_return 128 + signo;
    bool written = true;
    for (const CompressionOutcome &outcome : model->outcomes())
        written = written && outcome.failure() != CompressionFailure::WriteFailed;

    if (!options.save)
        co_return written ? 0 : 1;
    // From here to the end a further signal is let go: the last steps are the library's writes.
    // Held before the line is out, so that a signal sent on reading it finds the hold in place.
    interruption.holdWhileWriting();
    err << "Saving into the library; an interruption now waits for the save to end\n";
    err.flush();
    co_await model->save(options.removeOriginals);
    const CompressionModel::Notice notice = model->notice().value_or(CompressionModel::Notice::saveFailed);
    const int copies = int(model->savedOriginals().size());
    printer.saved(notice, copies);
    const bool saved = notice == CompressionModel::Notice::saved || notice == CompressionModel::Notice::savedBeforeRemoval;
    if (const int signo = interrupted(saved ? removalStep : QString()))
        co_return 128 + signo;
    if (!saved)
        co_return 1;

    if (options.removeOriginals) {
        co_await model->removeOriginals();
        printer.removed(copies - int(model->savedOriginals().size()), copies, model->removalError());
        if (const int signo = interrupted(QString()))
            co_return 128 + signo;
        if (!model->removalError().isEmpty())
            co_return 1;
    }
    co_return written ? 0 : 1;
}
