// Saving a run's smaller copies into the photo library, and removing their originals.

#include "core/compression/CompressionModel.h"

#include "core/compression/FileCreationDate.h"
#include "core/compression/RunFolder.h"
#include "platform/photolibrary/FileSystem.h"
#include "platform/photolibrary/PhotoLibrary.h"

#include <QPointer>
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

} // namespace

QList<LibraryAsset> CompressionModel::savedOriginals() const
{
    QList<LibraryAsset> originals;
    for (const auto &outcome : m_results->outcomes()) {
        if (m_savedCopies.contains(outcome.photo().outputURL))
            originals.append(outcome.photo().original);
    }
    return originals;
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
    QList<imaging::FileIdentity> asRead;
    QList<QUrl> outputs;
    for (const auto &outcome : m_results->outcomes()) {
        if (m_savedCopies.contains(outcome.photo().outputURL)) {
            originals.append(outcome.photo().original);
            asRead.append(outcome.photo().originalIdentity);
            outputs.append(outcome.photo().outputURL);
        }
    }
    const auto library = m_library;
    if (originals.isEmpty() || !library)
        co_return;
    const auto keepAlive = weak_from_this().lock();
    const QPointer<CompressionModel> self(this);

    // Each original only while it is still the file that was compressed.
    std::function<void(LibraryChanges &)> block = [originals, asRead](LibraryChanges &changes) {
        for (qsizetype i = 0; i < originals.size(); ++i)
            changes.deleteAsset(originals.at(i), asRead.at(i));
    };
    QCoro::Task<ChangeResult> transaction = library->performChanges(std::move(block));
    const ChangeResult result = co_await std::move(transaction);
    if (!self)
        co_return;
    // A refusal is the user's own answer and needs no message; anything else left every file
    // where it was, and the user is told why.
    QString error = result.success || result.declined ? QString() : result.error;
    QStringList left;
    for (const LeftInPlace &kept : result.leftInPlace)
        left.append(kept.reason);
    if (result.success && !left.isEmpty())
        error = left.join(QStringLiteral("; ")) + QStringLiteral(" (left in place)");
    if (error != m_removalError) {
        m_removalError = error;
        Q_EMIT removalErrorChanged();
    }
    if (!result.success)
        co_return;
    // Once in the Trash they are no longer ours to remove: a second removal does nothing. One
    // left in place stays offered.
    for (qsizetype i = 0; i < outputs.size(); ++i) {
        const bool kept = std::any_of(result.leftInPlace.cbegin(), result.leftInPlace.cend(), [&](const LeftInPlace &l) {
            return l.identifier == originals.at(i).localIdentifier();
        });
        if (!kept)
            m_savedCopies.remove(outputs.at(i));
    }
}
