#pragma once
// The first-run onboarding's state machine: the page shown, the direction of the last move,
// the library authorization, and the demo compression of one of the user's own photos.

#include "screens/onboarding/CompressionDemo.h"
#include "screens/onboarding/SpringCurve.h"

#include "platform/photolibrary/LibraryAsset.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcoroqmltask.h>
#include <qcoro/qcorotask.h>

class PhotoLibrary;

class OnboardingModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Step step READ step NOTIFY stepChanged)
    Q_PROPERTY(bool movesForward READ movesForward NOTIFY movesForwardChanged)
    Q_PROPERTY(int authorization READ authorization WRITE setAuthorization NOTIFY authorizationChanged)
    Q_PROPERTY(bool hasDemo READ hasDemo NOTIFY demoChanged)
    Q_PROPERTY(CompressionDemo demo READ demoOrEmpty NOTIFY demoChanged)
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY isScanningChanged)
    Q_PROPERTY(bool asksForAccess READ asksForAccess CONSTANT)
    Q_PROPERTY(QList<int> visibleSteps READ visibleStepValues NOTIFY flowChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY stepChanged)
    Q_PROPERTY(int previousStep READ previousStepValue NOTIFY flowChanged)
    Q_PROPERTY(bool hasLibraryAccess READ hasLibraryAccess NOTIFY authorizationChanged)
    // Whether the latest page change is meant to animate (with stepSpring); a completed back
    // swipe has already moved the pages itself.
    Q_PROPERTY(bool stepChangeAnimated READ stepChangeAnimated NOTIFY stepChanged)
    Q_PROPERTY(SpringCurve stepSpring READ stepSpring CONSTANT)
    Q_PROPERTY(SpringCurve demoSpring READ demoSpring CONSTANT)

public:
    enum Step { Welcome = 0, Highlights, Batch, AnySize, Control, Access, Demo };
    Q_ENUM(Step)

    // Making a step from any other raw value gives no step.
    [[nodiscard]] static std::optional<Step> stepFromRaw(int raw);

    // The application's library; onboarding ends with the finished() signal.
    explicit OnboardingModel(QObject *parent = nullptr);
    OnboardingModel(std::shared_ptr<PhotoLibrary> library, std::function<void()> onFinish,
                    QObject *parent = nullptr);
    ~OnboardingModel() override;

    [[nodiscard]] Step step() const { return m_step; }
    [[nodiscard]] bool movesForward() const { return m_movesForward; }
    [[nodiscard]] int authorization() const { return m_authorization; }
    void setAuthorization(int status);
    [[nodiscard]] const std::optional<CompressionDemo> &demo() const { return m_demo; }
    [[nodiscard]] bool hasDemo() const { return m_demo.has_value(); }
    [[nodiscard]] CompressionDemo demoOrEmpty() const { return m_demo.value_or(CompressionDemo{}); }
    [[nodiscard]] bool isScanning() const { return m_isScanning; }
    [[nodiscard]] bool asksForAccess() const { return m_asksForAccess; }
    [[nodiscard]] bool isFinished() const { return m_isFinished; }
    [[nodiscard]] bool stepChangeAnimated() const { return m_stepChangeAnimated; }

    [[nodiscard]] QList<Step> visibleSteps() const;
    [[nodiscard]] QList<Step> progressSteps() const;
    Q_INVOKABLE double progress(OnboardingModel::Step of) const;
    [[nodiscard]] bool canGoBack() const { return m_step >= Batch; }
    [[nodiscard]] bool hasLibraryAccess() const;
    [[nodiscard]] std::optional<Step> previousStep() const;

    Q_INVOKABLE void advance();
    Q_INVOKABLE void goBack();
    Q_INVOKABLE void commitBackSwipe();
    // The direction changes at once, the page on the next turn of the event loop, so the
    // views already slide the right way when the page changes.
    void move(Step to, bool forward);
    Q_INVOKABLE void finish();
    Q_INVOKABLE void startDemoScanIfNeeded();
    [[nodiscard]] bool hasScanTask() const { return m_scanTask != nullptr; }

    // Another folder became the application's library: the demo is made from that one, and the
    // authorization is that library's. A scan of the old library is dropped.
    void followLibrary(std::shared_ptr<PhotoLibrary> library);
    // The same for the application's library, on LibraryAccess.libraryChanged.
    Q_INVOKABLE void followSharedLibrary();

    // Shows one page at once, in the given demo state, as `pelorin screenshot` renders it.
    void present(Step step, std::optional<CompressionDemo> demo, bool isScanning);

    // The access page's "Allow Access": asks the library (its prompt) and answers the status;
    // the page stores it in `authorization`, then starts the scan and advances.
    Q_INVOKABLE QCoro::QmlTask requestAuthorization();
    QCoro::Task<int> askForAuthorization();

    // -- The demo scan's steps. The image work runs on the global thread pool.
    // The size of a library photo's original file on this device (no cache); 0 when none.
    static QCoro::Task<qint64> fileSize(LibraryAsset asset);
    // The photo's encoded bytes as stored, or none (not on this device, unreadable).
    static QCoro::Task<std::optional<QByteArray>> imageData(LibraryAsset asset);
    // Both previews and byte counts; none when either preview cannot be made.
    static QCoro::Task<std::optional<CompressionDemo>> makeDemo(QByteArray original, QByteArray compressed);
    // Decoded upright and scaled to at most maxPixelSize on the long side (never enlarged);
    // none when the data is no readable image. Any thread.
    [[nodiscard]] static std::optional<QImage> previewImage(const QByteArray &data, int maxPixelSize);
    // The photo decoded and encoded as JPEG at the demo's quality, no resizing; none when
    // either step fails. Any thread.
    [[nodiscard]] static std::optional<QByteArray> demoJpeg(const QByteArray &data);

    static constexpr double demoQuality = 0.6;
    static constexpr int demoPreviewPixelSize = 1400;

    static constexpr SpringCurve stepSpring() { return {0.5, 0.86}; }
    static constexpr SpringCurve demoSpring() { return {0.55, 0.85}; }


Q_SIGNALS:
    void stepChanged();
    void movesForwardChanged();
    void authorizationChanged();
    void demoChanged();
    void isScanningChanged();
    void flowChanged();
    // Onboarding is over; emitted once, after the onFinish callback.
    void finished();

private:
    [[nodiscard]] QList<int> visibleStepValues() const;
    [[nodiscard]] int previousStepValue() const;
    void setStep(Step step, bool animated);
    void setMovesForward(bool forward);
    void cancelScan();
    void publishScanResult(std::optional<CompressionDemo> result);

    // Shared between the model and its scan task; finish() is the only canceller.
    struct ScanTask
    {
        bool cancelled = false;
    };
    static QCoro::Task<std::optional<CompressionDemo>> scanForDemo(std::shared_ptr<PhotoLibrary> library,
                                                                   std::shared_ptr<const ScanTask> task);
    static QCoro::Task<void> runScan(QPointer<OnboardingModel> model, std::shared_ptr<PhotoLibrary> library,
                                     std::shared_ptr<const ScanTask> task);

    Step m_step = Welcome;
    bool m_movesForward = true;
    int m_authorization = 0;
    std::optional<CompressionDemo> m_demo;
    bool m_isScanning = false;
    bool m_asksForAccess = false;
    std::function<void()> m_onFinish;
    std::shared_ptr<ScanTask> m_scanTask;
    bool m_isFinished = false;
    std::shared_ptr<PhotoLibrary> m_library;
    bool m_stepChangeAnimated = false;
};
