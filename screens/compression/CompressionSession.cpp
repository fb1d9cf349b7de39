/*
 * Turns the photos picked in QML into a shared compression model. Assets are only stored when set;
 * componentComplete() then filters them through libraryPhotos(), passes the result to makeModel()
 * and announces the model.
 */
#include "screens/compression/CompressionSession.h"

#include "platform/photolibrary/PhotoLibrary.h"
#include "screens/compression/WindowCompressionHooks.h"

#include <QJSValue>
#include <QQmlEngine>

CompressionSession::CompressionSession(QObject *parent)
    : QObject(parent)
{
}

CompressionSession::~CompressionSession() = default;

void CompressionSession::setAssets(const QVariant &assets)
{
    m_assets = assets;
    Q_EMIT assetsChanged();
}

QList<PHPhotoAssetPtr> CompressionSession::libraryPhotos(const QVariant &list)
{
    QVariant value = list;
    // A JavaScript array can arrive wrapped in a QJSValue, which has to be unwrapped before
    // toList() can walk it.
    if (value.canConvert<QJSValue>())
        value = value.value<QJSValue>().toVariant();
    QList<PHPhotoAssetPtr> photos;
    for (const QVariant &item : value.toList()) {
        auto *photo = qobject_cast<PHPhotoAsset *>(item.value<QObject *>());
        if (!photo)
            continue;
        // Photos reach QML as plain pointers; the model needs to share their ownership.
        if (auto owned = std::static_pointer_cast<PHPhotoAsset>(photo->weak_from_this().lock()))
            photos.append(std::move(owned));
    }
    return photos;
}

std::shared_ptr<CompressionModel> CompressionSession::makeModel(QList<PHPhotoAssetPtr> assets)
{
    std::shared_ptr<PhotoLibrary> library;
    if (!assets.isEmpty())
        library = assets.first()->asset().library();
    // Covers both an empty selection and a first photo that yields no library.
    if (!library)
        library = PhotoLibrary::shared();
    auto model = std::make_shared<CompressionModel>(std::move(library), std::move(assets), windowCompressionHooks());
    // Shared pointers decide the model's lifetime, so the QML engine must not delete it.
    QQmlEngine::setObjectOwnership(model.get(), QQmlEngine::CppOwnership);
    return model;
}

void CompressionSession::componentComplete()
{
    // The model is built once; assets set after this point do not change it.
    if (m_model)
        return;
    m_model = makeModel(libraryPhotos(m_assets));
    Q_EMIT modelChanged();
}

#include "moc_CompressionSession.cpp"
