#pragma once
// The view model of one selection being compressed: the picked photos, the two settings, the
// selection's total size, the runs that compress the photos one by one and their outcomes, and
// saving the smaller copies into the photo library.
//
// Everything runs on the GUI thread; only the engine's image work leaves it. The coroutines
// keep the model alive while they run when it is owned through a std::shared_ptr, and stop at
// their next step if it is deleted anyway.

#include "core/assets/PHPhotoAsset.h"
#include "core/compression/CompressedPhoto.h"
#include "core/compression/CompressionOutcome.h"
#include "core/compression/CompressionOutcomeList.h"
#include "platform/imaging/OrderedWork.h"

#include <QHash>
#include <QObject>
#include <functional>
#include <QVariant>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

class PhotoLibrary;
class RunFolder;

// What the model asks of the program around it. Each may be left empty.
struct CompressionModelHooks
{
    // Called once at the end of every run. The window counts its runs towards the review
    // prompt here; the command line does not.
    std::function<void()> runFinished;
    // Read once at the start of every save: give the copies their originals' dates. Empty
    // means no. The window reads the "KEEP_ORIGINAL_DATE" preference here.
    std::function<bool()> keepOriginalDate;
};

class CompressionModel : public QObject, public std::enable_shared_from_this<CompressionModel>
{
    Q_OBJECT

    Q_PROPERTY(QList<PhotoAsset *> assets READ assetObjects CONSTANT)
    Q_PROPERTY(int assetCount READ assetCount CONSTANT)
    Q_PROPERTY(float quality READ quality WRITE setQuality NOTIFY qualityChanged)
    Q_PROPERTY(float resolution READ resolution WRITE setResolution NOTIFY resolutionChanged)
    // Bytes, or undefined until measured.
    Q_PROPERTY(QVariant currentSize READ currentSizeVariant NOTIFY currentSizeChanged)
    // 0 to 1 during a run, undefined otherwise.
    Q_PROPERTY(QVariant progress READ progressVariant NOTIFY progressChanged)
    Q_PROPERTY(bool running READ isRunning NOTIFY progressChanged)
    Q_PROPERTY(CompressionOutcomeList *outcomes READ outcomeList CONSTANT)
    Q_PROPERTY(CompressionOutcomeList *results READ resultList CONSTANT)
    Q_PROPERTY(int failedCount READ failedCount NOTIFY failedCountChanged)
    Q_PROPERTY(bool showsResults READ showsResults WRITE setShowsResults NOTIFY showsResultsChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    // A Notice, or undefined; assigning undefined (or null) clears it.
    Q_PROPERTY(QVariant notice READ noticeVariant WRITE setNoticeVariant NOTIFY noticeChanged)
    // The notice's raw value ("saved", "savedBeforeRemoval", …), or "" when there is none.
    Q_PROPERTY(QString noticeRawValue READ noticeRawValue NOTIFY noticeChanged)
    Q_PROPERTY(QString noticeTitle READ noticeTitle NOTIFY noticeChanged)
    Q_PROPERTY(QString noticeMessage READ noticeMessage NOTIFY noticeChanged)
    Q_PROPERTY(bool noticeOffersRemoval READ noticeOffersRemoval NOTIFY noticeChanged)
    // Why the last removal of originals removed nothing (a file that could not go to the
    // Trash, say); empty when it worked, was declined, or none was made.
    Q_PROPERTY(QString removalError READ removalError NOTIFY removalErrorChanged)
    Q_PROPERTY(float resizeFactor READ resizeFactor NOTIFY resolutionChanged)
    Q_PROPERTY(QString resolutionDescription READ resolutionDescription NOTIFY resolutionChanged)
    Q_PROPERTY(bool hasUniformSize READ hasUniformSize CONSTANT)
    Q_PROPERTY(qint64 totalOriginalBytes READ totalOriginalBytes NOTIFY resultsChanged)
    Q_PROPERTY(qint64 totalCompressedBytes READ totalCompressedBytes NOTIFY resultsChanged)

public:
    enum class Notice { saved, savedBeforeRemoval, saveFailed, saveBeforeRemovalFailed };
    Q_ENUM(Notice)

    // The library receives the saved copies and the removals; the assets are the picked
    // photos in the order the picker delivered them: library photos, or image files opened
    // from elsewhere (URLPhotoAsset), whose copies go into the library all the same.
    CompressionModel(std::shared_ptr<PhotoLibrary> library, QList<PhotoAssetPtr> assets,
                     CompressionModelHooks hooks = {}, QObject *parent = nullptr);
    CompressionModel(std::shared_ptr<PhotoLibrary> library, const QList<PHPhotoAssetPtr> &assets,
                     CompressionModelHooks hooks = {}, QObject *parent = nullptr);
    ~CompressionModel() override;

    [[nodiscard]] const QList<PhotoAssetPtr> &assets() const { return m_assets; }
    [[nodiscard]] QList<PhotoAsset *> assetObjects() const;
    [[nodiscard]] int assetCount() const { return int(m_assets.size()); }

    [[nodiscard]] float quality() const { return m_quality; }
    void setQuality(float quality);
    [[nodiscard]] float resolution() const { return m_resolution; }
    void setResolution(float resolution);

    [[nodiscard]] std::optional<qint64> currentSize() const { return m_currentSize; }
    [[nodiscard]] std::optional<double> progress() const { return m_progress; }
    [[nodiscard]] bool isRunning() const { return m_progress.has_value(); }
    [[nodiscard]] const std::vector<CompressionOutcome> &outcomes() const { return m_outcomes->outcomes(); }
    [[nodiscard]] std::vector<CompressedPhoto> results() const;
    [[nodiscard]] CompressionOutcomeList *outcomeList() const { return m_outcomes; }
    [[nodiscard]] CompressionOutcomeList *resultList() const { return m_results; }
    [[nodiscard]] int failedCount() const { return m_failedCount; }
    [[nodiscard]] bool showsResults() const { return m_showsResults; }
    void setShowsResults(bool shows);
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] std::optional<Notice> notice() const { return m_notice; }
    void setNotice(std::optional<Notice> notice);
    Q_INVOKABLE void clearNotice() { setNotice(std::nullopt); }

    // Whole percent steps, truncated in single precision: 0.874 gives 0.87.
    [[nodiscard]] float resizeFactor() const;
    [[nodiscard]] static float resizeFactor(float resolution);
    // "2016x1512" when every photo has the first one's pixel size, else "(Multiple Sizes)".
    [[nodiscard]] QString resolutionDescription() const;
    [[nodiscard]] bool hasUniformSize() const;
    [[nodiscard]] qint64 totalOriginalBytes() const;
    [[nodiscard]] qint64 totalCompressedBytes() const;

    // The notice's raw value: its case name ("saved", …).
    [[nodiscard]] static QString rawValue(Notice notice);
    [[nodiscard]] static QString title(Notice notice);
    [[nodiscard]] static QString message(Notice notice);
    [[nodiscard]] QString noticeRawValue() const { return m_notice ? rawValue(*m_notice) : QString(); }
    [[nodiscard]] QString noticeTitle() const;
    [[nodiscard]] QString noticeMessage() const;
    [[nodiscard]] bool noticeOffersRemoval() const { return m_notice == Notice::savedBeforeRemoval; }
    [[nodiscard]] QString removalError() const { return m_removalError; }

    // Measures the selection's total size, one photo after another.
    QCoro::Task<> updateCurrentSize();
    // One run over all photos; does nothing while a run goes on or without photos.
    QCoro::Task<> compress();
    // The running run starts no further photo; the ones in flight end and are recorded, and the
    // run finishes with the outcomes so far. Does nothing when no run goes on.
    void stopRun();
    // Adds the smaller copies to the library in one transaction and publishes a notice.
    QCoro::Task<> save(bool removingOriginals);
    // Moves to the Trash the originals of the photos whose copies a save added to the library,
    // and only those: library photos through the library, every file of each, all or nothing;
    // opened files after the library's deletion prompt confirmed them too. A failure (not a
    // refusal) leaves removalError saying why.
    QCoro::Task<> removeOriginals();

    // The folder of the latest run's files; empty before a run or when it could not be made.
    // The model holds it (so it is not cleaned up) until the next run or its own end.
    [[nodiscard]] QString runFolder() const;
    // Why the latest run's folder could not be made; empty otherwise.
    [[nodiscard]] QString runFolderError() const { return m_runFolderError; }

    // The originals whose copies are in the library, in results order (what removal deletes):
    // library photos, and opened files as their URLs.
    [[nodiscard]] QList<LibraryAsset> savedOriginals() const;
    [[nodiscard]] QList<QUrl> savedOriginalFiles() const;

Q_SIGNALS:
    void qualityChanged();
    void resolutionChanged();
    void currentSizeChanged();
    void progressChanged();
    void failedCountChanged();
    void resultsChanged();
    void showsResultsChanged();
    void savingChanged();
    void noticeChanged();
    void removalErrorChanged();
    // One photo of the running run has its outcome, at this position.
    void outcomeAdded(int position);

private:
    [[nodiscard]] QVariant currentSizeVariant() const;
    [[nodiscard]] QVariant progressVariant() const;
    [[nodiscard]] QVariant noticeVariant() const;
    void setNoticeVariant(const QVariant &value);

    void setCurrentSize(qint64 bytes);
    void setProgress(std::optional<double> progress);
    void setSaving(bool saving);
    void setFailedCount(int count);
    void beginRun();
    void addOutcome(CompressionOutcome outcome);
    void finishRun();

    std::shared_ptr<PhotoLibrary> m_library;
    CompressionModelHooks m_hooks;
    const QList<PhotoAssetPtr> m_assets;
    float m_quality = 0.8f;
    float m_resolution = 1.0f;
    std::optional<qint64> m_currentSize;
    std::optional<double> m_progress;
    CompressionOutcomeList *m_outcomes;
    CompressionOutcomeList *m_results;
    int m_failedCount = 0;
    bool m_showsResults = false;
    bool m_saving = false;
    std::optional<Notice> m_notice;
    QString m_removalError;
    std::shared_ptr<const RunFolder> m_runFolder;
    QString m_runFolderError;
    // The running run's photo queue, while it runs (stopRun() stops it).
    std::optional<imaging::OrderedWork> m_runQueue;
    // Copies a save added to the library: output file → the new photo's identifier. Only
    // these originals may be removed, so a photo whose copy was never made cannot be lost.
    QHash<QUrl, QString> m_savedCopies;
};
