#pragma once
// The engine's types as QML sees them. The engine knows nothing of QML; the screens reach its
// objects through properties and list roles, so it is enough to name the types here, and to
// offer the awaitable operations that QML calls with then().

#include "core/assets/AlbumThumbnailCache.h"
#include "core/assets/PHPhotoAsset.h"
#include "core/assets/PhotoAsset.h"
#include "core/assets/URLPhotoAsset.h"
#include "core/compression/CompressionModel.h"
#include "core/compression/CompressionOutcomeList.h"
#include "platform/preferences/Preferences.h"

#include <QObject>
#include <QtQml/qqml.h>
#include <qcoro/qcoroqmltask.h>

class QQmlEngine;
class QJSEngine;

// A compression model's operations as tasks QML can await with then():
// `CompressionTasks.compress(model).then(…)`.
class CompressionTasks : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit CompressionTasks(QObject *parent = nullptr);

    Q_INVOKABLE QCoro::QmlTask updateCurrentSize(CompressionModel *model);
    Q_INVOKABLE QCoro::QmlTask compress(CompressionModel *model);
    Q_INVOKABLE QCoro::QmlTask save(CompressionModel *model, bool removingOriginals);
    Q_INVOKABLE QCoro::QmlTask removeOriginals(CompressionModel *model);
};

struct PhotoAssetForeign
{
    Q_GADGET
    QML_FOREIGN(PhotoAsset)
    QML_NAMED_ELEMENT(PhotoAsset)
    QML_UNCREATABLE("Photo assets are made by the models that hold them.")
};

struct PHPhotoAssetForeign
{
    Q_GADGET
    QML_FOREIGN(PHPhotoAsset)
    QML_NAMED_ELEMENT(PHPhotoAsset)
    QML_UNCREATABLE("Library photos are made by the models that hold them.")
};

struct URLPhotoAssetForeign
{
    Q_GADGET
    QML_FOREIGN(URLPhotoAsset)
    QML_NAMED_ELEMENT(URLPhotoAsset)
    QML_UNCREATABLE("File photos are made by the models that hold them.")
};

struct AlbumThumbnailCacheForeign
{
    Q_GADGET
    QML_FOREIGN(AlbumThumbnailCache)
    QML_NAMED_ELEMENT(AlbumThumbnailCache)
    QML_UNCREATABLE("The photo picker owns its album thumbnail cache.")
};

struct CompressionModelForeign
{
    Q_GADGET
    QML_FOREIGN(CompressionModel)
    QML_NAMED_ELEMENT(CompressionModel)
    QML_UNCREATABLE("A compression model is made for a selection of photos.")
};

struct CompressionOutcomeListForeign
{
    Q_GADGET
    QML_FOREIGN(CompressionOutcomeList)
    QML_NAMED_ELEMENT(CompressionOutcomeList)
    QML_UNCREATABLE("Outcome lists belong to a compression model.")
};

// The one preferences store of the process.
struct PreferencesForeign
{
    Q_GADGET
    QML_FOREIGN(Preferences)
    QML_NAMED_ELEMENT(Preferences)
    QML_SINGLETON

public:
    static Preferences *create(QQmlEngine *, QJSEngine *);
};
