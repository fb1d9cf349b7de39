/*
 * Decides which onboarding pages exist, which one is shown and when the flow ends. The page list
 * is not stored: visibleSteps() rebuilds it from the authorization, the demo and the scan state,
 * and advance() and goBack() look up the current step in it each time. Anything that changes one
 * of those inputs therefore has to emit flowChanged. The progress bar uses a separate list that
 * stays the same for the model's lifetime.
 */
#include "screens/onboarding/OnboardingModel.h"

#include "platform/photolibrary/PhotoLibrary.h"

#include <QTimer>

namespace {
// Compared with the library's authorization status cast to int, so these must match that enum's
// values.
constexpr int notDetermined = 0;
constexpr int authorized = 3;
constexpr int limited = 4;
}

std::optional<OnboardingModel::Step> OnboardingModel::stepFromRaw(int raw)
{
    // Relies on Welcome and Demo being the lowest and highest steps; a number between them is cast
    // without a further check.
    if (raw < Welcome || raw > Demo)
        return std::nullopt;
    return static_cast<Step>(raw);
}

OnboardingModel::OnboardingModel(QObject *parent)
    : OnboardingModel(PhotoLibrary::shared(), std::function<void()>{}, parent)
{
}

void OnboardingModel::followSharedLibrary()
{
    followLibrary(PhotoLibrary::shared());
}

void OnboardingModel::followLibrary(std::shared_ptr<PhotoLibrary> library)
{
    if (!library || library == m_library)
        return;
    m_library = std::move(library);
    if (m_scanTask) {
        // Flag first, then let go: once the pointer is reset the model can no longer reach the old
        // scan.
        m_scanTask->cancelled = true;
        m_scanTask.reset();
    }
    const bool hadDemo = m_demo.has_value();
    const bool wasScanning = m_isScanning;
    // Both fields are cleared before either signal, so a handler never sees an old demo beside the
    // new scan state.
    m_demo.reset();
    m_isScanning = false;
    if (hadDemo)
        Q_EMIT demoChanged();
    if (wasScanning)
        Q_EMIT isScanningChanged();
    setAuthorization(int(m_library->authorizationStatus(AccessLevel::ReadWrite)));
    // setAuthorization() stays silent when the status is the same, but the demo page may still
    // have left the flow.
    Q_EMIT flowChanged();
    if (!m_isFinished)
        startDemoScanIfNeeded();
}

OnboardingModel::OnboardingModel(std::shared_ptr<PhotoLibrary> library, std::function<void()> onFinish,
                                 QObject *parent)
    : QObject(parent)
    , m_onFinish(std::move(onFinish))
    , m_library(std::move(library))
{
    // The library must not be null here; followLibrary() tolerates null, this constructor does
    // not.
    m_authorization = int(m_library->authorizationStatus(AccessLevel::ReadWrite));
    m_asksForAccess = m_authorization == notDetermined;
    // Someone who already granted access gets the demo made while reading the first pages.
    startDemoScanIfNeeded();
}

OnboardingModel::~OnboardingModel() = default;

void OnboardingModel::setAuthorization(int status)
{
    if (m_authorization == status)
        return;
    m_authorization = status;
    Q_EMIT authorizationChanged();
    Q_EMIT flowChanged();
}

bool OnboardingModel::hasLibraryAccess() const
{
    return m_authorization == authorized || m_authorization == limited;
}

QList<OnboardingModel::Step> OnboardingModel::visibleSteps() const
{
    QList<Step> steps{Welcome, Highlights, Batch, AnySize, Control};
    // The access page stays while it is shown, so advancing from it after the prompt changed
    // the authorization still finds it.
    if (m_authorization == notDetermined || m_step == Access)
        steps.append(Access);
    if (m_demo || m_isScanning)
        steps.append(Demo);
    return steps;
}

QList<OnboardingModel::Step> OnboardingModel::progressSteps() const
{
    // Fixed at creation: the bar must not jump when the flow gains or loses pages.
    QList<Step> steps{Highlights, Batch, AnySize, Control};
    if (m_asksForAccess)
        steps.append(Access);
    steps.append(Demo);
    return steps;
}

double OnboardingModel::progress(Step of) const
{
    const auto steps = progressSteps();
    const auto index = steps.indexOf(of);
    if (index < 0)
        return 0.0;
    // The extra one in the divisor keeps the bar short of full: with the access page Highlights
    // gives 1/7 and Demo 6/7, without it Demo gives 5/6. Welcome is not in the list and gives 0.
    return double(index + 1) / double(steps.size() + 1);
}

std::optional<OnboardingModel::Step> OnboardingModel::previousStep() const
{
    if (!canGoBack())
        return std::nullopt;
    const auto steps = visibleSteps();
    const auto index = steps.indexOf(m_step);
    // The index is -1 when the current page has dropped out of the flow, as Demo does once there
    // is neither a demo nor a scan.
    if (index <= 0)
        return std::nullopt;
    return steps.at(index - 1);
}

QList<int> OnboardingModel::visibleStepValues() const
{
    QList<int> values;
    for (auto s : visibleSteps())
        values.append(int(s));
    return values;
}

int OnboardingModel::previousStepValue() const
{
    const auto previous = previousStep();
    // BackSwipe::change() reads a negative previous step as no page to go back to.
    return previous ? int(*previous) : -1;
}

void OnboardingModel::advance()
{
    const auto steps = visibleSteps();
    const auto index = steps.indexOf(m_step);
    if (index < 0)
        return;
    // Last is judged at this moment: a scan that is running adds Demo after the current page, so
    // the flow goes on instead of finishing.
    if (index == steps.size() - 1) {
        finish();
        return;
    }
    move(steps.at(index + 1), true);
}

void OnboardingModel::goBack()
{
    if (!canGoBack())
        return;
    const auto steps = visibleSteps();
    const auto index = steps.indexOf(m_step);
    if (index <= 0)
        return;
    move(steps.at(index - 1), false);
}

void OnboardingModel::commitBackSwipe()
{
    const auto previous = previousStep();
    if (!previous)
        return;
    setMovesForward(false);
    // Immediate and without animation, since the swipe has already moved the pages into place; a
    // deferred change would come after BackSwipe resets its distance.
    setStep(*previous, false);
}

void OnboardingModel::move(Step to, bool forward)
{
    setMovesForward(forward);
    // The step changes on a later turn of the event loop, after the direction has been announced.
    // Until then m_step is the old page, so a second quick advance() aims at the same target and
    // does not skip one.
    QTimer::singleShot(0, this, [this, to] { setStep(to, true); });
}

void OnboardingModel::finish()
{
    if (m_isFinished)
        return;
    // Set before the callback, so a call back into finish() from there does nothing.
    m_isFinished = true;
    cancelScan();
    if (m_onFinish)
        m_onFinish();
    Q_EMIT finished();
}

QCoro::QmlTask OnboardingModel::requestAuthorization()
{
    return askForAuthorization();
}

QCoro::Task<int> OnboardingModel::askForAuthorization()
{
    // Model and library are passed as parameters because those are copied into the coroutine's
    // frame; captures would die with the temporary lambda at the first suspension. The library is
    // kept alive for the wait, the model is not. The answer is only returned, and m_authorization
    // is left as it was.
    return [](QPointer<OnboardingModel> model, std::shared_ptr<PhotoLibrary> library) -> QCoro::Task<int> {
        auto asking = library->requestAuthorization(AccessLevel::ReadWrite);
        const AuthorizationStatus status = co_await asking;
        // Choosing another folder leaves the old library's question undecided; the answer
        // that counts is the new library's.
        if (model && model->m_library != library)
            co_return int(model->m_library->authorizationStatus(AccessLevel::ReadWrite));
        co_return int(status);
    }(QPointer<OnboardingModel>(this), m_library);
}

void OnboardingModel::present(Step step, std::optional<CompressionDemo> demo, bool isScanning)
{
    m_demo = std::move(demo);
    m_isScanning = isScanning;
    Q_EMIT demoChanged();
    Q_EMIT isScanningChanged();
    setStep(step, false);
    Q_EMIT flowChanged();
}

void OnboardingModel::setStep(Step step, bool animated)
{
    // A change of the animated flag alone still counts and is announced.
    if (m_step == step && m_stepChangeAnimated == animated)
        return;
    m_step = step;
    m_stepChangeAnimated = animated;
    Q_EMIT stepChanged();
    // The step itself shapes the flow, as visibleSteps() keeps Access only while it is shown or
    // undecided.
    Q_EMIT flowChanged();
}

void OnboardingModel::setMovesForward(bool forward)
{
    if (m_movesForward == forward)
        return;
    m_movesForward = forward;
    Q_EMIT movesForwardChanged();
}

#include "moc_OnboardingModel.cpp"
