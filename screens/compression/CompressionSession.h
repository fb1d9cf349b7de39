#pragma once
// The compression model of one confirmed selection, made from QML: the picker declares a
// session with its selected photos and hands `model` to CompressionView. The session shares
// ownership of the model with the model's own running operations, so closing the screens
// while a run or a save goes on lets that operation finish (a started save is never cut off
// half-way) and the model goes away after it.

#include "core/compression/CompressionModel.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>

class CompressionSession : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The picked library photos (PHPhotoAsset objects), in selection order. Read once, when
    // the session is complete: a session belongs to one selection.
    Q_PROPERTY(QVariant assets READ assets WRITE setAssets NOTIFY assetsChanged)
    Q_PROPERTY(CompressionModel *model READ model NOTIFY modelChanged)

public:
    explicit CompressionSession(QObject *parent = nullptr);
    ~CompressionSession() override;

    [[nodiscard]] QVariant assets() const { return m_assets; }
    void setAssets(const QVariant &assets);
    [[nodiscard]] CompressionModel *model() const { return m_model.get(); }

    // The photos of a QML list that are owned through shared pointers (others are skipped).
    [[nodiscard]] static QList<PHPhotoAssetPtr> libraryPhotos(const QVariant &list);
    // A model over the photos, in the library they come from (the shared one without photos).
    [[nodiscard]] static std::shared_ptr<CompressionModel> makeModel(QList<PHPhotoAssetPtr> assets);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void assetsChanged();
    void modelChanged();

private:
    QVariant m_assets;
    std::shared_ptr<CompressionModel> m_model;
};
