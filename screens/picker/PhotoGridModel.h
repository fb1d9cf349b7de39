#pragma once
// The picker grid's rows: one per shown photo, identified by the photo's library identifier.
// Replacing the photos with a list of the same album changes only what differs (rows inserted,
// removed or moved), so the cells of unchanged photos, and their loaded thumbnails, survive a
// reload; showing another album starts a new grid.

#include "core/assets/PHPhotoAsset.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class PhotoGridModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The photo picker model owns its grid.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        PhotoRole = Qt::UserRole + 1,   // the PHPhotoAsset
        IdentifierRole,                 // its localIdentifier
        SizeRole,                       // byte size, or undefined while not known
        IsSelectedRole,
        ToolTipRole,                    // the file's name and the photo's date, on two lines
    };

    // What the rows show beyond the photo itself, answered by the owner.
    struct Lookups
    {
        std::function<std::optional<qint64>(const QString &identifier)> size;
        std::function<bool(const QString &identifier)> isSelected;
    };

    explicit PhotoGridModel(Lookups lookups, QObject *parent = nullptr);

    [[nodiscard]] int count() const { return int(m_photos.size()); }
    [[nodiscard]] const QList<PHPhotoAssetPtr> &photos() const { return m_photos; }

    // newGrid: the rows belong to another album than before, so the view starts over.
    void setPhotos(QList<PHPhotoAssetPtr> photos, bool newGrid);

    // The shown size or selection of this photo changed; nothing happens when it is not shown.
    void photoChanged(const QString &identifier, const QList<int> &roles);
    // The row showing this photo, or -1.
    [[nodiscard]] int rowOf(const QString &identifier) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    void applyDifference(const QList<PHPhotoAssetPtr> &target);
    void removeMissing(const QSet<QString> &kept);

    Lookups m_lookups;
    QList<PHPhotoAssetPtr> m_photos;
    // Row of each identifier; rebuilt lazily after the rows changed.
    mutable QHash<QString, int> m_rows;
    mutable bool m_rowsValid = false;
};
