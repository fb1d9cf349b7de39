#pragma once
// What "Continue" hands to the compression screen: a new compression model over the selected
// photos, in the order they were selected, named by a new id. The picker discards it when the
// compression screen closes; the model itself lives on while its own work still runs.

#include "core/assets/PHPhotoAsset.h"
#include "core/compression/CompressionModel.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

class PhotoLibrary;

class CompressionSelection : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The photo picker makes a selection for the compression screen.")
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(CompressionModel *model READ model CONSTANT)
    Q_PROPERTY(int count READ count CONSTANT)

public:
    CompressionSelection(std::shared_ptr<PhotoLibrary> library, QList<PhotoAssetPtr> assets,
                         QObject *parent = nullptr);
    CompressionSelection(std::shared_ptr<PhotoLibrary> library, const QList<PHPhotoAssetPtr> &assets,
                         QObject *parent = nullptr);
    ~CompressionSelection() override;

    [[nodiscard]] QString id() const { return m_id; }
    [[nodiscard]] CompressionModel *model() const { return m_model.get(); }
    [[nodiscard]] const std::shared_ptr<CompressionModel> &sharedModel() const { return m_model; }
    [[nodiscard]] int count() const;

    Q_INVOKABLE void discard() { deleteLater(); }

private:
    QString m_id;
    std::shared_ptr<CompressionModel> m_model;
};
