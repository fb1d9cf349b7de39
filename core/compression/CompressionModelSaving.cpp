// Saving a run's smaller copies into the photo library, and removing their originals.

#include "core/compression/CompressionModel.h"

#include "core/compression/FileCreationDate.h"
#include "core/compression/RunFolder.h"
#include "platform/imaging/WorkThreads.h"
#include "platform/photolibrary/CallbackAwaitable.h"
#include "platform/photolibrary/DeletionPrompt.h"
#include "platform/photolibrary/PhotoLibrary.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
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
    qsizetype count = 0;   // the first this many files went to the Trash
    QString error;         // why the next one did not; empty when all went or the user said no
};

// Files outside the library, after the library's own deletion question. One after another: a
// file that cannot go stops the rest, and those that went can be restored from the Trash.
QCoro::Task<FilesToTrash> moveFilesToTrash(std::shared_ptr<DeletionPrompt> prompt, QStringList paths)
{
    if (!prompt)
        co_return FilesToTrash{0, QStringLiteral("no one to confirm the deletion")};
    CallbackAwaitable<bool> asking([prompt, paths](std::function<void(bool)> report) {
        prompt->confirmFileDeletion(paths, std::move(report));
    });
    const bool confirmed = co_await asking;
    if (!confirmed)
        co_return FilesToTrash{};
    QFuture<FilesToTrash> moving = QtConcurrent::run(imaging::workThreads(), [paths] {
        FilesToTrash moved;
        for (const QString &path : paths) {
            if (!QFile::moveToTrash(path)) {
                moved.error = QStringLiteral("'%1' could not be moved to the Trash").arg(QFileInfo(path).fileName());
                break;
            }
            ++moved.count;
        }
        return moved;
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
            if (keepOriginalDate) {
                if (const auto date = FileCreationDate::of(copy.originalURL.toLocalFile()))
                    request->setCreationDate(*date);
            }
            requested->append(copy.outputURL);
        }
    };
    ChangeResult result;
    if (const auto library = m_library) {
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
    QList<LibraryAsset> originals;
    QList<QUrl> originalOutputs;
    QStringList files;
    QList<QUrl> fileOutputs;
    for (const auto &outcome : m_results->outcomes()) {
        const CompressedPhoto &photo = outcome.photo();
        if (!m_savedCopies.contains(photo.outputURL))
            continue;
        if (photo.original.isNull()) {
            files.append(photo.originalURL.toLocalFile());
            fileOutputs.append(photo.outputURL);
        } else {
            originals.append(photo.original);
            originalOutputs.append(photo.outputURL);
        }
    }
    const auto library = m_library;
    if ((originals.isEmpty() && files.isEmpty()) || !library)
        co_return;
    const auto keepAlive = weak_from_this().lock();
    const QPointer<CompressionModel> self(this);

    QString error;
    if (!originals.isEmpty()) {
        std::function<void(LibraryChanges &)> block = [originals](LibraryChanges &changes) {
            changes.deleteAssets(originals);
        };
        QCoro::Task<ChangeResult> transaction = library->performChanges(std::move(block));
        const ChangeResult result = co_await std::move(transaction);
        if (!self)
            co_return;
        // A refusal is the user's own answer and needs no message; anything else left every file
        // where it was, and the user is told why.
        if (!result.success && !result.declined)
            error = result.error;
        // Once in the Trash they are no longer ours to remove: a second removal does nothing.
        if (result.success) {
            for (const QUrl &output : std::as_const(originalOutputs))
                m_savedCopies.remove(output);
        }
    }
    if (!files.isEmpty()) {
        QCoro::Task<FilesToTrash> moving = moveFilesToTrash(library->deletionPrompt(), files);
        const FilesToTrash moved = co_await std::move(moving);
        if (!self)
            co_return;
        if (error.isEmpty())
            error = moved.error;
        for (qsizetype i = 0; i < moved.count; ++i)
            m_savedCopies.remove(fileOutputs.at(i));
    }
    if (error != m_removalError) {
        m_removalError = error;
        Q_EMIT removalErrorChanged();
    }
}
