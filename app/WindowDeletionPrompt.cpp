/*
 * Deletion questions wait in a queue whose front is the one the dialog shows. The library's calls
 * come through a ForwardingPrompt to the shared instance and end in ask, which queues the count
 * with its callback. questionChanged makes QML read the front again, and the dialog's answer
 * removes it and runs its callback.
 */
#include "app/WindowDeletionPrompt.h"

#include <QCoreApplication>
#include <QQmlEngine>

namespace {

// Holds no state and looks up the shared instance on each call, so the library can drop its
// shared_ptr without deleting the prompt QML uses.
class ForwardingPrompt : public DeletionPrompt
{
public:
    void confirmDeletion(const QList<LibraryAsset> &assets, std::function<void(bool)> answer) override
    {
        WindowDeletionPrompt::shared()->confirmDeletion(assets, std::move(answer));
    }
    void confirmFileDeletion(const QStringList &paths, std::function<void(bool)> answer) override
    {
        WindowDeletionPrompt::shared()->confirmFileDeletion(paths, std::move(answer));
    }
};

} // namespace

WindowDeletionPrompt::WindowDeletionPrompt(QObject *parent)
    : QObject(parent)
{
}

WindowDeletionPrompt::~WindowDeletionPrompt()
{
    // Nobody is left to ask: refuse whatever still waits, so the transactions end.
    auto questions = std::move(m_questions);
    for (auto &question : questions)
        question.answer(false);
}

WindowDeletionPrompt *WindowDeletionPrompt::shared()
{
    // The application object is the parent and deletes the prompt, so the first call must come
    // after it exists.
    static WindowDeletionPrompt *instance = new WindowDeletionPrompt(QCoreApplication::instance());
    return instance;
}

WindowDeletionPrompt *WindowDeletionPrompt::create(QQmlEngine *, QJSEngine *)
{
    // Without C++ ownership the engine could delete an object that shared() still returns.
    QQmlEngine::setObjectOwnership(shared(), QQmlEngine::CppOwnership);
    return shared();
}

std::shared_ptr<DeletionPrompt> WindowDeletionPrompt::forLibrary()
{
    return std::make_shared<ForwardingPrompt>();
}

void WindowDeletionPrompt::confirmDeletion(const QList<LibraryAsset> &assets, std::function<void(bool)> answer)
{
    ask(int(assets.size()), std::move(answer));
}

void WindowDeletionPrompt::confirmFileDeletion(const QStringList &paths, std::function<void(bool)> answer)
{
    ask(int(paths.size()), std::move(answer));
}

void WindowDeletionPrompt::ask(int count, std::function<void(bool)> answer)
{
    // The callback may run before ask returns, so callers must be ready for an immediate refusal.
    if (!m_dialog || count == 0) {
        answer(false);
        return;
    }
    m_questions.push_back({count, std::move(answer)});
    // A question that joins behind another changes nothing on screen: with 3 photos open and 5
    // queued, count() stays 3.
    if (m_questions.size() == 1)
        Q_EMIT questionChanged();
}

void WindowDeletionPrompt::attachDialog(QObject *dialog)
{
    m_dialog = dialog;
    if (!dialog)
        return;
    // A window that goes away takes its open questions with it, refused.
    connect(dialog, &QObject::destroyed, this, [this] {
        // The queue is emptied before any callback runs, so pending() is already false for code
        // they call.
        auto questions = std::move(m_questions);
        m_questions.clear();
        Q_EMIT questionChanged();
        for (auto &question : questions)
            question.answer(false);
    });
}

void WindowDeletionPrompt::answer(bool confirmed)
{
    if (m_questions.empty())
        return;
    // The question leaves the queue before the signal, so bindings read the next one. With 3 and 5
    // photos queued, answer(true) makes count() 5, then passes true to the callback for the 3.
    Question question = std::move(m_questions.front());
    m_questions.pop_front();
    Q_EMIT questionChanged();
    question.answer(confirmed);
}

QString WindowDeletionPrompt::title() const
{
    const int n = count();
    return n == 1 ? tr("Allow Pelorin to delete this photo?")
                  : tr("Allow Pelorin to delete these %1 photos?").arg(n);
}

QString WindowDeletionPrompt::message() const
{
    const int n = count();
    return n == 1 ? tr("It will be moved to the Trash.") : tr("%1 photos will be moved to the Trash.").arg(n);
}

#include "moc_WindowDeletionPrompt.cpp"
