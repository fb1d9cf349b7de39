// Saving a run's smaller copies into the photo library, and removing their originals.

#include "core/compression/CompressionModel.h"

#include "core/compression/FileCreationDate.h"
#include "core/compression/RunFolder.h"
#include "platform/imaging/WorkThreads.h"
#include "platform/photolibrary/CallbackAwaitable.h"
#include "platform/photolibrary/DeletionPrompt.h"
#include "platform/photolibrary/FileSystem.h"
#include "platform/photolibrary/PhotoLibrary.h"
#include "platform/photolibrary/Trash.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <algorithm>
#include <functional>

namespace {

// What the change block needs of one result: plain values, because the block runs on a
// library thread and must not touch the model or its QObjects.
struct CopyToSave
{
    QUrl outputURL;
    QUrl originalURL;
};

struct FilesToTrash
{
    QList<qsizetype> moved;   // which of the files went to the Trash
    QStringList problems;     // why others did not; empty when all went or the user said no
};

// Files outside the library, after the library's own deletion question. One after another: a
// file that cannot go stops the rest (those that went can be restored from the Trash); one that
// is no longer the file that was compressed stays where it is, and the others go on.
QCoro::Task<FilesToTrash> moveFilesToTrash(std::shared_ptr<DeletionPrompt> prompt, QStringList paths,
                                           QList<imaging::FileIdentity> asRead)
{
    if (!prompt)
        co_return FilesToTrash{{}, {QStringLiteral("no one to confirm the deletion")}};
    CallbackAwaitable<bool> asking([prompt, paths](std::function<void(bool)> report) {
        prompt->confirmFileDeletion(paths, std::move(report));
    });
    const bool confirmed = co_await asking;
    if (!confirmed)
        co_return FilesToTrash{};
    QFuture<FilesToTrash> moving = QtConcurrent::run(imaging::workThreads(), [paths, asRead] {
        FilesToTrash result;
        for (qsizetype i = 0; i < paths.size(); ++i) {
            const Trash::Moved moved = Trash::moveToTrash(paths.at(i), asRead.at(i));
            if (moved.entry && !moved.changed) {
                result.moved.append(i);
                continue;
            }
            result.problems.append(moved.error);
            if (!moved.changed)
                break;
        }
        return result;
    });
    const FilesToTrash moved = co_await moving;
    co_return moved;
}

} // namespace

QList<LibraryAsset> CompressionModel::savedOriginals() const
{
    QList<LibraryAsset> originals;
    for (const auto &outcome : m_results->outcomes()) {
        if (m_savedCopies.contains(outcome.photo().outputURL) && !outcome.photo().original.isNull())
            originals.append(outcome.photo().original);
    }
    return originals;
}

QList<QUrl> CompressionModel::savedOriginalFiles() const
{
    QList<QUrl> files;
    for (const auto &outcome : m_results->outcomes()) {
        if (m_savedCopies.contains(outcome.photo().outputURL) && outcome.photo().original.isNull())
            files.append(outcome.photo().originalURL);
    }
    return files;
}

QCoro::Task<> CompressionModel::save(bool removingOriginals)
{
    if (m_saving)
        co_return;
    const auto keepAlive = weak_from_this().lock();
    const QPointer<CompressionModel> self(this);
    setSaving(true);

    QList<CopyToSave> copies;
    for (const auto &outcome : m_results->outcomes())
        copies.append({outcome.photo().outputURL, outcome.photo().originalURL});
    const bool keepOriginalDate = m_hooks.keepOriginalDate && m_hooks.keepOriginalDate();
    // The files being saved stay where they are until the save ends.
    const std::shared_ptr<const RunFolder> holdFiles = m_runFolder;

    // The outputs that became creation requests, in request order; filled by the block.
    auto requested = std::make_shared<QList<QUrl>>();
    std::function<void(LibraryChanges &)> block = [copies, keepOriginalDate, requested](LibraryChanges &changes) {
        for (const CopyToSave &copy : copies) {
            AssetCreationRequest *request = changes.creationRequestForAssetFromImageAtFileURL(copy.outputURL);
            if (!request)
                continue;   // this file cannot become a photo; the others are still saved
            request->setCreationDate(QDateTime::currentDateTime());
            request->setMode(FileSystem::copyMode(copy.originalURL.toLocalFile()));
            if (keepOriginalDate) {
                if (const auto date = FileCreationDate::of(copy.originalURL.toLocalFile()))
                    request->setCreationDate(*date);
            }
            requested->append(copy.outputURL);
        }
    };
    ChangeResult result;
    if (const auto library = m_library) {
        // Opened files can be saved before anything asked for the library's photos: the
        // question comes now, as it comes before the picker lists them. A refusal fails the save.
        if (library->authorizationStatus() == AuthorizationStatus::NotDetermined) {
            QCoro::Task<AuthorizationStatus> asking = library->requestAuthorization();
            co_await std::move(asking);
            if (!self)
                co_return;
        }
        QCoro::Task<ChangeResult> transaction = library->performChanges(std::move(block));
        result = co_await std::move(transaction);
    } else {
        result.error = QStringLiteral("no photo library");
    }
    if (!self)
        co_return;

    // A transaction is all or nothing, so on success every request became a photo. Anything
    // else is not trusted: no original may be removed for a copy that is not known to exist.
    if (result.success && result.createdIdentifiers.size() == requested->size()) {
        for (qsizetype i = 0; i < requested->size(); ++i)
            m_savedCopies.insert(requested->at(i), result.createdIdentifiers.at(i));
    }
    // A save that was to add copies and added none (their files were gone, say) saved nothing,
    // however well the transaction went.
    const bool savedSomething = copies.isEmpty() || !result.createdIdentifiers.isEmpty();
    if (result.success && savedSomething)
        setNotice(removingOriginals ? Notice::savedBeforeRemoval : Notice::saved);
    else
        setNotice(removingOriginals ? Notice::saveBeforeRemovalFailed : Notice::saveFailed);
    setSaving(false);
}

QCoro::Task<> CompressionModel::removeOriginals()
{
    // Each original only while it is still the file that was compressed.
    QList<LibraryAsset> originals;
    QList<imaging::FileIdentity> originalsAsRead;
    QList<QUrl> originalOutputs;
    QStringList files;
    QList<imaging::FileIdentity> filesAsRead;
    QList<QUrl> fileOutputs;
    for (const auto &outcome : m_results->outcomes()) {
        const CompressedPhoto &photo = outcome.photo();
        if (!m_savedCopies.contains(photo.outputURL))
            continue;
        if (photo.original.isNull()) {
            files.append(photo.originalURL.toLocalFile());
            filesAsRead.append(photo.originalIdentity);
            fileOutputs.append(photo.outputURL);
        } else {
            originals.append(photo.original);
            originalsAsRead.append(photo.originalIdentity);
            originalOutputs.append(photo.outputURL);
        }
    }
    const auto library = m_library;
    if ((originals.isEmpty() && files.isEmpty()) || !library)
        co_return;
    const auto keepAlive = weak_from_this().lock();
    const QPointer<CompressionModel> self(this);

    QStringList problems;
    if (!originals.isEmpty()) {
        std::function<void(LibraryChanges &)> block = [originals, originalsAsRead](LibraryChanges &changes) {
            for (qsizetype i = 0; i < originals.size(); ++i)
                changes.deleteAsset(originals.at(i), originalsAsRead.at(i));
        };
        QCoro::Task<ChangeResult> transaction = library->performChanges(std::move(block));
        const ChangeResult result = co_await std::move(transaction);
        if (!self)
            co_return;
        // A refusal is the user's own answer and needs no message; anything else left every file
        // where it was, and the user is told why.
        if (!result.success && !result.declined)
            problems.append(result.error);
        // Once in the Trash they are no longer ours to remove: a second removal does nothing. One
        // left in place stays offered.
        if (result.success) {
            for (const LeftInPlace &kept : result.leftInPlace)
                problems.append(kept.reason);
            for (qsizetype i = 0; i < originals.size(); ++i) {
                const QString identifier = originals.at(i).localIdentifier();
                const bool kept = std::any_of(result.leftInPlace.cbegin(), result.leftInPlace.cend(),
                                              [&](const LeftInPlace &l) { return l.identifier == identifier; });
                if (!kept)
                    m_savedCopies.remove(originalOutputs.at(i));
            }
        }
    }
    if (!files.isEmpty()) {
        QCoro::Task<FilesToTrash> moving = moveFilesToTrash(library->deletionPrompt(), files, filesAsRead);
        const FilesToTrash moved = co_await std::move(moving);
        if (!self)
            co_return;
        problems.append(moved.problems);
        for (const qsizetype i : moved.moved)
            m_savedCopies.remove(fileOutputs.at(i));
    }
    const QString error = problems.join(QStringLiteral("; "));
    if (error != m_removalError) {
        m_removalError = error;
        Q_EMIT removalErrorChanged();
    }
}
