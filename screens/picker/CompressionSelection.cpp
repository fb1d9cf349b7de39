/*
 * Wraps the picked photos in a compression model held by a shared pointer, so whoever copies
 * sharedModel() keeps the model alive after this object is deleted.
 */
#include "screens/picker/CompressionSelection.h"

#include "core/compression/CompressionModel.h"
#include "screens/compression/WindowCompressionHooks.h"

#include <QJSEngine>
#include <QUuid>

// Converts each pointer to the PhotoAssetPtr the model takes, keeping the order, then delegates to
// the constructor below.
CompressionSelection::CompressionSelection(std::shared_ptr<PhotoLibrary> library, const QList<PHPhotoAssetPtr> &assets,
                                           QObject *parent)
    : CompressionSelection(std::move(library), QList<PhotoAssetPtr>(assets.cbegin(), assets.cend()), parent)
{
}

CompressionSelection::CompressionSelection(std::shared_ptr<PhotoLibrary> library, QList<PhotoAssetPtr> assets,
                                           QObject *parent)
    : QObject(parent)
    , m_id(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper())
    , m_model(std::make_shared<CompressionModel>(std::move(library), std::move(assets), windowCompressionHooks()))
{
    // Owned here, whatever the screens do with it.
    QJSEngine::setObjectOwnership(m_model.get(), QJSEngine::CppOwnership);
}

CompressionSelection::~CompressionSelection() = default;

// Asked of the model, so no second count has to be kept in step.
int CompressionSelection::count() const
{
    return m_model->assetCount();
}
