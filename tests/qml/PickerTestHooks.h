#pragma once
// What the picker's screen tests need from outside the screens: sample libraries on disk, the
// application's library, a held download, and the application becoming inactive and active.

#include <QObject>
#include <QVariant>
#include <memory>
#include <vector>

class PhotoFolder;
class PhotoPickerModel;
class AssetsFileSizeCacheManager;

class PickerTestHooks : public QObject
{
    Q_OBJECT

public:
    explicit PickerTestHooks(QObject *parent = nullptr);
    ~PickerTestHooks() override;

    // A new library: `photos` maps a folder below the root ("" for the root itself) to a number
    // of photos; `cloudPhotos` more exist only in cloud storage, in "Cloud Album". `allowed`:
    // true, false, or null for a question not yet answered. Answers a model over it (not loaded).
    Q_INVOKABLE PhotoPickerModel *makeModel(const QVariantMap &photos, int cloudPhotos, const QVariant &allowed);
    // Makes the last library the application's one, asking its question through LibraryAccess.
    Q_INVOKABLE void shareLibrary();
    Q_INVOKABLE QString root() const;
    // A folder with `count` photos beside the library, for choosing another folder.
    Q_INVOKABLE QString makeOtherFolder(int count);
    Q_INVOKABLE bool removeRoot();
    // Cloud photos whose download waits until releaseDownloads(), then fails half-way.
    Q_INVOKABLE bool holdDownloads();
    Q_INVOKABLE void releaseDownloads();
    // Qt::ApplicationState values: 0 suspended, 1 hidden, 2 inactive, 4 active.
    Q_INVOKABLE void setApplicationState(int state);
    Q_INVOKABLE void reset();

private:
    struct Sample;
    std::vector<std::unique_ptr<Sample>> m_samples;
    QStringList m_pipes;
};
