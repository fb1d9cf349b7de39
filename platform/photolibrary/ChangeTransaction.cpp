/*
 * Applies photo changes in an order that can be rolled back: find the files to delete, write the
 * new photos, then move the old files to the Trash. Each finished step is noted in one of two
 * lists in apply, and its undo walks both when a later step fails. A new photo is completed under
 * a temporary name and then renamed, so a half-written file never carries a photo name.
 * Identifiers are reported only once every step has succeeded.
 */
#include "platform/photolibrary/ChangeTransaction.h"

#include "platform/photolibrary/ExifDate.h"
#include "platform/photolibrary/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cerrno>
#include <unistd.h>

namespace {

// Qt 6.4 puts trashed files beside the working folder when the data folder does not exist
// yet (a fresh account), so the home Trash is made first, private as the standard asks.
bool ensureHomeTrash()
{
    const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                          + QStringLiteral("/Trash");
    // mkpath also succeeds when the folder exists, so this can run before every transaction that
    // deletes.
    if (!QDir().mkpath(trash + QStringLiteral("/files")) || !QDir().mkpath(trash + QStringLiteral("/info")))
        return false;
    return QFile::setPermissions(trash, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

constexpr qint64 sourceSizeLimit = 1LL << 30;   // no photo file comes near 1 GiB

// Both ends of one move to the Trash. The file name can differ between them when the Trash already
// held that name.
struct Trashed
{
    QString originalPath;
    QString pathInTrash;
};

// Puts a trashed file back and removes its Trash record, as a file manager's "Restore" does.
bool restore(const Trashed &item)
{
    // Not replacing protects a file that has taken the old path in the meantime; the Trash record
    // then stays with its file.
    if (!FileSystem::renameNoReplace(item.pathInTrash, item.originalPath))
        return false;
    const QFileInfo inTrash(item.pathInTrash);
    // A file "Trash/files/a.jpg" has its record at "Trash/info/a.jpg.trashinfo"; cleanPath
    // resolves the "..".
    const QString info = inTrash.dir().absolutePath() + QStringLiteral("/../info/") + inTrash.fileName() + QStringLiteral(".trashinfo");
    QFile::remove(QDir::cleanPath(info));
    return true;
}

// Every file that makes up the photo: its file in the root and its copy in the cloud folder,
// whichever exist. A photo whose local file is removed but whose cloud copy stays comes back at
// the next load under the same identifier, so a removal must take both.
QStringList pathsOf(const LibraryAsset &asset, const ChangeTransaction::Places &places, const LibrarySnapshot *snapshot)
{
    // The snapshot's record is preferred over the one the asset carries. `current` shares
    // ownership, so the raw pointer below stays valid until the return.
    std::shared_ptr<const AssetRecord> current = snapshot ? snapshot->record(asset.localIdentifier()) : nullptr;
    const AssetRecord *record = current ? current.get() : asset.record();
    // An empty list makes apply fail the transaction. The colon is part of the test so that tag
    // "ab" doesn't match "abc:x.jpg".
    if (!record || !asset.localIdentifier().startsWith(places.identifierTag + QLatin1Char(':')))
        return {};
    QStringList paths;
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

// On failure `error` is set and the temporary file removes itself, so the caller only has to undo
// earlier creations.
std::optional<Creation> create(const AssetCreationRequest &request, const ChangeTransaction::Places &places,
                               const QDateTime &now, QString &error)
{
    QFile source(request.fileURL().toLocalFile());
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
    // The contents decide, not the name: a JPEG called "x.png" is stored as ".jpg".
    const bool isJpeg = bytes.size() > 2 && quint8(bytes[0]) == 0xFF && quint8(bytes[1]) == 0xD8;
    if (isJpeg) {
        // The date travels with the file, so other programs see it too.
        QByteArray dated = ExifDate::withOriginalDate(bytes, date);
        // Empty means the date could not be put in. The photo is then stored with its bytes
        // unchanged, and the date shows only in its name and modification time.
        if (!dated.isEmpty())
            bytes = std::move(dated);
    }
    QString suffix = isJpeg ? QStringLiteral("jpg") : QFileInfo(source.fileName()).suffix().toLower();
    if (suffix.isEmpty())
        suffix = QStringLiteral("img");

    // Made in the root itself so that the rename below stays within one folder.
    QTemporaryFile temporary(places.rootPath + QStringLiteral("/.pelorin-new-XXXXXX"));
    // The bytes are flushed to disk before the rename gives them their final name.
    if (!temporary.open() || !FileSystem::writeAll(temporary.handle(), bytes.constData(), bytes.size())
        || ::fsync(temporary.handle()) != 0) {
        error = QStringLiteral("cannot write into ") + places.rootPath;
        return std::nullopt;
    }
    // QTemporaryFile creates files for the owner only; this opens the photo for reading by others.
    temporary.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // Has to come after the last write, which would set the modification time anew.
    if (!temporary.setFileTime(date, QFileDevice::FileModificationTime)) {
        error = QStringLiteral("cannot set the date of the new photo");
        return std::nullopt;
    }
    temporary.close();
    for (int attempt = 1; attempt < 10000; ++attempt) {
        const QString name = ChangeTransaction::newPhotoName(date, suffix, attempt);
        const QString target = places.rootPath + QLatin1Char('/') + name;
        if (FileSystem::renameNoReplace(temporary.fileName(), target)) {
            // The file now lives on under its new name, so the temporary object must give up its
            // claim to it.
            temporary.setAutoRemove(false);
            return Creation{target, name};
        }
        // Only a taken name leads to another attempt. errno must still be the rename's own, so no
        // other call may come between.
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

// The name is exact to the second in local time, so photos from the same second differ only by the
// attempt number.
QString newPhotoName(const QDateTime &creationDate, const QString &suffix, int attempt)
{
    QString name = QStringLiteral("Photo ") + creationDate.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    if (attempt > 1)
        name += QStringLiteral(" (%1)").arg(attempt);
    return name + QLatin1Char('.') + suffix;
}

ChangeResult apply(const LibraryChanges &changes, const Places &places, const LibrarySnapshot *snapshot)
{
    ChangeResult result;
    QList<Creation> created;
    QList<Trashed> trashed;
    // Files go back in the reverse order of their removal, then the new photos are deleted. A file
    // that can't be put back doesn't stop the others.
    auto undo = [&]() {
        for (auto it = trashed.crbegin(); it != trashed.crend(); ++it)
            restore(*it);
        for (const Creation &creation : created)
            QFile::remove(creation.path);
    };

    // Check every deletion first: a photo that is gone already fails the transaction before
    // anything is touched.
    QStringList deletionPaths;
    for (const LibraryAsset &asset : changes.deletions()) {
        const QStringList paths = pathsOf(asset, places, snapshot);
        if (paths.isEmpty()) {
            result.error = QStringLiteral("the photo %1 is not in this library").arg(asset.localIdentifier());
            return result;
        }
        deletionPaths.append(paths);
    }

    // Taken once, so all undated photos of a transaction share one time; those with the same
    // suffix are told apart by " (2)", " (3)".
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
    // A photo listed twice would give the same path twice, and the second move would fail and undo
    // everything.
    deletionPaths.removeDuplicates();
    if (!deletionPaths.isEmpty() && !ensureHomeTrash()) {
        undo();
        result.error = QStringLiteral("cannot make the Trash folder");
        return result;
    }
    for (const QString &path : deletionPaths) {
        QFile file(path);
        if (!file.moveToTrash()) {
            undo();
            result.error = QStringLiteral("%1 could not be moved to the Trash (%2)").arg(path, file.errorString());
            return result;
        }
        // After a successful move, QFile's fileName is the path inside the Trash, which restore
        // needs.
        trashed.append({path, file.fileName()});
    }
    result.success = true;
    for (const Creation &creation : created)
        result.createdIdentifiers.append(places.identifierTag + QLatin1Char(':') + creation.relativePath);
    return result;
}

} // namespace ChangeTransaction
