#pragma once
// The photo picker's state: library access, the photos newest first, the albums, the grid of
// the chosen album, the selection in tap order, each shown photo's byte size, and the download
// of photos that are only in cloud storage.
//
// A photo is identified by its library identifier, and the model keeps one PHPhotoAsset per
// identifier across reloads and album switches, so selection entries, grid cells and sizes
// stay attached to the same objects.

#include "core/assets/AlbumThumbnailCache.h"
#include "core/assets/PHPhotoAsset.h"
#include "core/assets/PhotoSizeRequestQueue.h"
#include "screens/picker/CompressionSelection.h"
#include "screens/picker/PhotoGridModel.h"
#include "screens/picker/PickerAlbum.h"
#include "screens/picker/PickerNotice.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QObject>
#include <QUuid>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>
#include <qcoro/qcoroqmltask.h>
#include <qcoro/qcorotask.h>

class AssetsFileSizeCacheManager;
class PhotoLibrary;

class PhotoPickerModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PhotoGridModel *assets READ grid CONSTANT)
    Q_PROPERTY(QVariantList albums READ albumList NOTIFY albumsChanged)   // PickerAlbum values
    Q_PROPERTY(QString selectedAlbumID READ selectedAlbumIDValue NOTIFY selectedAlbumIDChanged)
    Q_PROPERTY(QString selectedAlbumTitle READ selectedAlbumTitle NOTIFY selectedAlbumIDChanged)
    Q_PROPERTY(bool hasLoadedLibrary READ hasLoadedLibrary NOTIFY hasLoadedLibraryChanged)
    Q_PROPERTY(int albumRevision READ albumRevision NOTIFY albumRevisionChanged)
    Q_PROPERTY(QList<QObject *> selected READ selectedPointers NOTIFY selectedChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectedChanged)
    Q_PROPERTY(bool permissionDenied READ permissionDenied NOTIFY permissionDeniedChanged)
    Q_PROPERTY(PickerNotice notice READ noticeOrNone NOTIFY noticeChanged)
    Q_PROPERTY(bool isDownloading READ isDownloading NOTIFY downloadProgressChanged)
    Q_PROPERTY(double downloadProgress READ downloadProgressOrZero NOTIFY downloadProgressChanged)
    Q_PROPERTY(bool checkingSelection READ checkingSelection NOTIFY checkingSelectionChanged)
    Q_PROPERTY(int thumbnailRevision READ thumbnailRevision NOTIFY thumbnailRevisionChanged)
    // The "All Photos" row's cover: the newest photo, or none (a LibraryAsset).
    Q_PROPERTY(QVariant allPhotosCover READ allPhotosCover NOTIFY albumRevisionChanged)
    Q_PROPERTY(AlbumThumbnailCache *albumThumbnails READ albumThumbnails CONSTANT)

public:
    // The application's library and file-size cache.
    explicit PhotoPickerModel(QObject *parent = nullptr);
    PhotoPickerModel(std::shared_ptr<PhotoLibrary> library, AssetsFileSizeCacheManager &sizeCache,
                     QObject *parent = nullptr);
    ~PhotoPickerModel() override;

    // -- Published state.
    [[nodiscard]] const QList<PHPhotoAssetPtr> &assets() const { return m_grid->photos(); }
    [[nodiscard]] PhotoGridModel *grid() const { return m_grid; }
    [[nodiscard]] const QList<PickerAlbum> &albums() const { return m_albums; }
    [[nodiscard]] const std::optional<QString> &selectedAlbumID() const { return m_selectedAlbumID; }
    [[nodiscard]] QString selectedAlbumTitle() const;
    [[nodiscard]] bool hasLoadedLibrary() const { return m_hasLoadedLibrary; }
    [[nodiscard]] int albumRevision() const { return m_albumRevision; }
    [[nodiscard]] const QList<PHPhotoAssetPtr> &selected() const { return m_selected; }
    [[nodiscard]] int selectedCount() const { return int(m_selected.size()); }
    [[nodiscard]] const QHash<QString, qint64> &sizes() const { return m_sizes; }
    [[nodiscard]] bool permissionDenied() const { return m_permissionDenied; }
    [[nodiscard]] const std::optional<PickerNotice> &notice() const { return m_notice; }
    [[nodiscard]] const std::optional<double> &downloadProgress() const { return m_downloadProgress; }
    [[nodiscard]] bool isDownloading() const { return m_downloadProgress.has_value(); }
    [[nodiscard]] bool checkingSelection() const { return m_checkingSelection; }
    [[nodiscard]] int thumbnailRevision() const { return m_thumbnailRevision; }
    [[nodiscard]] const QList<PHPhotoAssetPtr> &allAssets() const { return m_allAssets; }
    [[nodiscard]] AlbumThumbnailCache *albumThumbnails() const { return m_albumThumbnails; }
    [[nodiscard]] const QHash<QString, QUuid> &pendingSizeRequests() const { return m_pendingSizeRequests; }
    [[nodiscard]] bool isSelected(const QString &identifier) const;

    // -- Operations.
    QCoro::Task<void> loadLibrary();
    void selectAlbum(const std::optional<QString> &id);
    void requestSize(const PHPhotoAssetPtr &photo);
    void cancelSizeRequest(const PHPhotoAssetPtr &photo);
    QCoro::Task<void> toggle(PHPhotoAssetPtr photo);
    void download(const PHPhotoAssetPtr &photo);
    // Desktop selection beyond a tap, by row of the grid shown. Photos are added after those
    // already selected, in the order the gesture reaches them; one that is not on this device
    // is passed over (only a tap offers its download). Ignored while a check or a download
    // runs, as taps are.
    // Ctrl+A: every photo of the album shown.
    Q_INVOKABLE void selectAllShown();
    // Shift+click: the rows from the last toggled photo to this one; a plain toggle when the
    // grid does not show the last toggled photo.
    QCoro::Task<void> selectRange(int row);
    Q_INVOKABLE QCoro::QmlTask selectRangeForQml(int row);
    // A mouse drag across cells: the rows from the one it started on to the one under the
    // pointer. Moving back lets go of the rows left behind, never of photos selected before.
    Q_INVOKABLE void beginDragSelection(int row);
    Q_INVOKABLE void dragSelectionTo(int row);
    Q_INVOKABLE void endDragSelection();
    // What the screen writes: "Deselect All", and closing the alert.
    void setSelected(QList<PHPhotoAssetPtr> selected);
    void clearNotice();

    // -- The same for QML, which holds photos by pointer only.
    Q_INVOKABLE QCoro::QmlTask loadLibraryForQml();
    Q_INVOKABLE void selectAlbumForQml(const QString &id);   // empty: "All Photos"
    Q_INVOKABLE void requestSize(PHPhotoAsset *photo);
    Q_INVOKABLE void cancelSizeRequest(PHPhotoAsset *photo);
    Q_INVOKABLE QCoro::QmlTask toggle(PHPhotoAsset *photo);
    Q_INVOKABLE void download(PHPhotoAsset *photo);
    Q_INVOKABLE void deselectAll() { setSelected({}); }
    Q_INVOKABLE void closeNotice() { clearNotice(); }
    // The known size of a photo, or undefined.
    Q_INVOKABLE QVariant sizeOf(const QString &identifier) const;

    // "Continue": a new compression model over the selection, in selection order, owned by
    // the returned object (which the screen discards when the compression screen closes).
    Q_INVOKABLE CompressionSelection *makeCompressionSelection();
    // The application's library was replaced (the user chose another folder): show that one.
    // A load still asking the old library gives way to a load of the new one.
    Q_INVOKABLE void followSharedLibrary();
    [[nodiscard]] const std::shared_ptr<PhotoLibrary> &library() const { return m_library; }

Q_SIGNALS:
    void albumsChanged();
    void selectedAlbumIDChanged();
    void hasLoadedLibraryChanged();
    void albumRevisionChanged();
    void selectedChanged();
    void sizesChanged(const QString &identifier);
    void permissionDeniedChanged();
    void noticeChanged();
    void downloadProgressChanged();
    void checkingSelectionChanged();
    void thumbnailRevisionChanged();

private:
    QCoro::Task<void> loadLibraryOnce();
    void rebuildAllAssets(const QList<LibraryAsset> &fetched);
    void dropVanishedSelection();
    void loadAlbums();
    void applyAlbumSelection(bool newGrid);
    void setAlbums(QList<PickerAlbum> albums);
    void setSelectedAlbumID(std::optional<QString> id);
    void setSize(const QString &identifier, qint64 size);
    void setNotice(std::optional<PickerNotice> notice);
    void setDownloadProgress(std::optional<double> progress);
    void setCheckingSelection(bool checking);
    void setPermissionDenied(bool denied);
    void clearLibrary();
    [[nodiscard]] bool isOnDevice(const PHPhotoAssetPtr &photo) const;
    // `base` followed by the photos of rows from..to (either way) that it lacks and that are on
    // this device.
    [[nodiscard]] QList<PHPhotoAssetPtr> withRows(QList<PHPhotoAssetPtr> base, int from, int to) const;
    void finishLoad();
    [[nodiscard]] PHPhotoAssetPtr ownedPhoto(PHPhotoAsset *photo) const;
    [[nodiscard]] std::optional<PickerAlbum> findAlbum(const std::optional<QString> &id) const;

    [[nodiscard]] QString selectedAlbumIDValue() const { return m_selectedAlbumID.value_or(QString()); }
    [[nodiscard]] QList<QObject *> selectedPointers() const;
    [[nodiscard]] QVariantList albumList() const;
    [[nodiscard]] PickerNotice noticeOrNone() const { return m_notice.value_or(PickerNotice{}); }
    [[nodiscard]] double downloadProgressOrZero() const { return m_downloadProgress.value_or(0.0); }
    [[nodiscard]] QVariant allPhotosCover() const;

    std::shared_ptr<PhotoLibrary> m_library;
    AssetsFileSizeCacheManager &m_sizeCache;

    PhotoGridModel *m_grid = nullptr;
    QList<PickerAlbum> m_albums;
    std::optional<QString> m_selectedAlbumID;
    bool m_hasLoadedLibrary = false;
    int m_albumRevision = 0;
    QList<PHPhotoAssetPtr> m_selected;
    QHash<QString, qint64> m_sizes;
    bool m_permissionDenied = false;
    std::optional<PickerNotice> m_notice;
    std::optional<double> m_downloadProgress;
    bool m_checkingSelection = false;
    int m_thumbnailRevision = 0;

    QList<PHPhotoAssetPtr> m_allAssets;
    QHash<QString, PHPhotoAssetPtr> m_allByIdentifier;
    QSet<QString> m_selectedIdentifiers;
    // The album whose photos the grid shows (none: all photos), to tell a reload from a switch.
    std::optional<QString> m_shownAlbumID;
    bool m_gridShown = false;
    std::unique_ptr<PhotoSizeRequestQueue> m_sizeRequests;
    QHash<QString, QUuid> m_pendingSizeRequests;
    // The photo last toggled, where a Shift+click range starts.
    QString m_anchorID;
    // A drag selection: the selection before it and the row it started on (-1: none runs).
    QList<PHPhotoAssetPtr> m_dragBase;
    int m_dragStartRow = -1;
    int m_dragRow = -1;   // the cell the drag last reached
    AlbumThumbnailCache *m_albumThumbnails = nullptr;
    // One load at a time: a load asked for meanwhile runs once the current one ends, and its
    // callers are completed then (with false when the model went away).
    bool m_loading = false;
    bool m_loadAgain = false;
    QList<std::function<void(bool)>> m_loadWaiters;
};
