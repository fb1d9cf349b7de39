/*
 * Writes new photos into a library folder and moves deleted ones to the trash, with apply()
 * driving the steps. It first resolves each deletion to file paths without changing anything, then
 * writes the new files, and only then trashes the old ones, so a failed creation leaves only new
 * files to remove. Each new file is completed under a temporary name in the root and then renamed.
 * The lists of created files and trash entries are what undo() works from, so both must be filled
 * as soon as a step has taken effect.
 */
#include "platform/photolibrary/ChangeTransaction.h"

#include "platform/photolibrary/ExifDate.h"
#include "platform/photolibrary/FileSystem.h"
#include "platform/photolibrary/Trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 sourceSizeLimit = 1LL << 30;   // no photo file comes near 1 GiB

// Every file that makes up the photo: its file in the root and its copy in the cloud folder,
// whichever exist. A photo whose local file is removed but whose cloud copy stays comes back at
// the next load under the same identifier, so a removal must take both.
QStringList pathsOf(const LibraryAsset &asset, const ChangeTransaction::Places &places, const LibrarySnapshot *snapshot)
{
    // The snapshot's record wins over the one the asset carries. The shared pointer also keeps
    // that record alive while the raw pointer below is in use.
    std::shared_ptr<const AssetRecord> current = snapshot ? snapshot->record(asset.localIdentifier()) : nullptr;
    const AssetRecord *record = current ? current.get() : asset.record();
    // The colon belongs to the comparison: without it, an identifier starting "ab2:" would pass
    // for one of the library tagged "ab".
    if (!record || !asset.localIdentifier().startsWith(places.identifierTag + QLatin1Char(':')))
        return {};
    QStringList paths;
    // The root comes first because apply() treats the first path as the local file.
    QStringList folders{places.rootPath};
    if (!places.cloudPath.isEmpty())
        folders.append(places.cloudPath);
    for (const QString &folder : folders) {
        const QString path = folder + QLatin1Char('/') + record->relativePath;
        if (auto status = FileSystem::status(path); status && status->kind == FileSystem::Status::Kind::File)
            paths.append(path);
    }
    return paths;
}

struct Creation
{
    QString path;
    QString relativePath;
};

// Returns the photo under its final name, or nothing with `error` set. Until the rename has
// succeeded the temporary file removes itself, so an early return needs no cleanup.
std::optional<Creation> create(const AssetCreationRequest &request, const ChangeTransaction::Places &places,
                               const QDateTime &now, QString &error)
{
    QFile source(request.fileURL().toLocalFile());
    // The size is checked before readAll() takes the whole file into memory; exactly 1 GiB still
    // passes.
    if (!source.open(QIODevice::ReadOnly) || source.size() > sourceSizeLimit) {
        error = QStringLiteral("cannot read ") + source.fileName();
        return std::nullopt;
    }
    QByteArray bytes = source.readAll();
    if (bytes.isEmpty() || source.error() != QFileDevice::NoError) {
        error = QStringLiteral("cannot read ") + source.fileName();
        return std::nullopt;
    }
    const QDateTime date = request.creationDate().isValid() ? request.creationDate() : now;
    const bool isJpeg = bytes.size() > 2 && quint8(bytes[0]) == 0xFF && quint8(bytes[1]) == 0xD8;
    if (isJpeg) {
        // The date travels with the file, so other programs see it too.
        QByteArray dated = ExifDate::withOriginalDate(bytes, date, ChangeTransaction::savedCopyMark);
        // An empty answer means the date could not be written; the photo is then saved with its
        // bytes as they came.
        if (!dated.isEmpty())
            bytes = std::move(dated);
    }
    QString suffix = isJpeg ? QStringLiteral("jpg") : QFileInfo(source.fileName()).suffix().toLower();
    if (suffix.isEmpty())
        suffix = QStringLiteral("img");

    QTemporaryFile temporary(places.rootPath + QStringLiteral("/.pelorin-new-XXXXXX"));
    if (!temporary.open() || !FileSystem::writeAll(temporary.handle(), bytes.constData(), bytes.size())
        || ::fsync(temporary.handle()) != 0) {
        error = QStringLiteral("cannot write into ") + places.rootPath;
        return std::nullopt;
    }
    // QTemporaryFile creates its file for the owner alone. Without a requested mode the photo gets
    // what an ordinary new file would: 0644 under a umask of 022.
    if (::fchmod(temporary.handle(), mode_t(request.mode().value_or(0666 & ~FileSystem::umask()))) != 0) {
        error = QStringLiteral("cannot set the permissions of the new photo");
        return std::nullopt;
    }
    // Qt sets file times only on an open file, so this has to precede close().
    if (!temporary.setFileTime(date, QFileDevice::FileModificationTime)) {
        error = QStringLiteral("cannot set the date of the new photo");
        return std::nullopt;
    }
    temporary.close();
    // The rename itself finds out whether a name is free, leaving no gap between test and use.
    // Only EEXIST moves on to the next name, up to attempt 9999; another error would not be cured
    // by a different name.
    for (int attempt = 1; attempt < 10000; ++attempt) {
        const QString name = ChangeTransaction::newPhotoName(date, suffix, attempt);
        const QString target = places.rootPath + QLatin1Char('/') + name;
        if (FileSystem::renameNoReplace(temporary.fileName(), target)) {
            temporary.setAutoRemove(false);
            return Creation{target, name};
        }
        if (errno != EEXIST) {
            error = QStringLiteral("cannot name the new photo in ") + places.rootPath;
            return std::nullopt;
        }
    }
    error = QStringLiteral("no free name for the new photo");
    return std::nullopt;
}

} // namespace

namespace ChangeTransaction {

bool isSavedCopy(const QString &path)
{
    // A prefix match, so text following the mark does not matter. A file without the tag reads as
    // empty and is no saved copy.
    return ExifDate::readSoftware(path).startsWith(savedCopyMark);
}

QString newPhotoName(const QDateTime &creationDate, const QString &suffix, int attempt)
{
    QString name = QStringLiteral("Photo ") + creationDate.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    // Names are only precise to the second, so two photos taken at 14.03.22 collide and the later
    // one gets " (2)" before the suffix.
    if (attempt > 1)
        name += QStringLiteral(" (%1)").arg(attempt);
    return name + QLatin1Char('.') + suffix;
}

ChangeResult apply(const LibraryChanges &changes, const Places &places, const LibrarySnapshot *snapshot)
{
    ChangeResult result;
    QList<Creation> created;
    QList<Trash::Entry> trashed;
    // Takes back what the two lists hold so far, the trash entries in reverse order of their
    // moves.
    auto undo = [&]() {
        for (auto it = trashed.crbegin(); it != trashed.crend(); ++it)
            Trash::restore(*it);
        for (const Creation &creation : created)
            QFile::remove(creation.path);
    };

    // Check every deletion first: a photo that is gone already fails the transaction before
    // anything is touched.
    struct Deletion
    {
        QString identifier;
        QStringList paths;   // the local file first: the one that was read
        imaging::FileIdentity asRead;
    };
    QList<Deletion> deletions;
    QStringList seen;
    for (const LibraryAsset &asset : changes.deletions()) {
        // A photo listed twice must be moved only once.
        if (seen.contains(asset.localIdentifier()))
            continue;
        seen.append(asset.localIdentifier());
        const QStringList paths = pathsOf(asset, places, snapshot);
        if (paths.isEmpty()) {
            result.error = QStringLiteral("the photo %1 is not in this library").arg(asset.localIdentifier());
            return result;
        }
        deletions.append({asset.localIdentifier(), paths, changes.identityAsRead(asset.localIdentifier())});
    }

    const QDateTime now = QDateTime::currentDateTime();
    for (const auto &request : changes.creationRequests()) {
        QString error;
        auto creation = create(*request, places, now, error);
        if (!creation) {
            undo();
            result.error = error;
            return result;
        }
        created.append(*creation);
    }
    for (const Deletion &deletion : deletions) {
        for (const QString &path : deletion.paths) {
            // Only a local file gets the identity recorded when it was read. If the photo exists
            // just in the cloud folder, that copy is the first path, and the root test makes it go
            // with a default identity instead.
            const bool isRead = path == deletion.paths.first() && path.startsWith(places.rootPath + QLatin1Char('/'));
            const Trash::Moved moved = Trash::moveToTrash(path, isRead ? deletion.asRead : imaging::FileIdentity{});
            if (moved.changed && path == deletion.paths.first()) {
                // Not the file that was compressed: the photo stays, whole, and the others go on.
                // One that could not go back is undone with the rest if the transaction fails.
                if (moved.entry)
                    trashed.append(*moved.entry);
                result.leftInPlace.append({deletion.identifier, moved.error});
                // Leaves the loop over this photo's paths, so its cloud copy stays along with the
                // local file.
                break;
            }
            if (!moved.entry) {
                undo();
                result.error = moved.error;
                return result;
            }
            trashed.append(*moved.entry);
        }
    }
    result.success = true;
    // New photos lie directly in the root, so the relative path is the bare file name; the result
    // has the tag-and-colon form that pathsOf() expects.
    for (const Creation &creation : created)
        result.createdIdentifiers.append(places.identifierTag + QLatin1Char(':') + creation.relativePath);
    return result;
}

} // namespace ChangeTransaction
