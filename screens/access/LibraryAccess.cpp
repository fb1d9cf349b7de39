/*
 * Keeps a queue of access questions and gives the answer to the first one to every asker waiting
 * on the same folder. Questions come from askForAccess() or from chooseFolderPath(), whose own
 * callback leads to adopt() once allowed; adopt() saves the root, installs the library if it is a
 * different one and settles whatever is still queued. Folders are matched as plain strings, so
 * they go through cleanPath() before they are queued. The queue has no lock: askForAccess() moves
 * calls from other threads to the object's own.
 */
#include "screens/access/LibraryAccess.h"

#include "platform/photolibrary/PhotoLibrary.h"
#include "screens/access/LibraryFolderCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJSEngine>
#include <QThread>

namespace {
// An empty path has to stay empty, because QDir reads it as the current directory. Otherwise
// "/a/b/../c/" becomes "/a/c", so two spellings of a folder compare equal.
QString cleanPath(const QString &path)
{
    return path.isEmpty() ? QString() : QDir::cleanPath(QDir(path).absolutePath());
}
}

LibraryAccess::LibraryAccess(QObject *parent)
    : QObject(parent)
{
}

LibraryAccess::~LibraryAccess()
{
    // Every asker is owed an answer; nobody is left to give it (the window closed on the
    // question), so nothing is decided.
    answerQuestions([](const QString &) { return true; }, AccessAnswer::Undecided);
}

std::shared_ptr<LibraryAccess> LibraryAccess::shared()
{
    // Owned by a shared_ptr from the start, since install() calls shared_from_this().
    static const std::shared_ptr<LibraryAccess> instance = std::make_shared<LibraryAccess>(nullptr);
    return instance;
}

LibraryAccess *LibraryAccess::create(QQmlEngine *, QJSEngine *)
{
    LibraryAccess *access = shared().get();
    // Without this the QML engine could delete an object that the shared_ptr owns.
    QJSEngine::setObjectOwnership(access, QJSEngine::CppOwnership);
    return access;
}

void LibraryAccess::install(std::shared_ptr<PhotoLibrary> library)
{
    // The prompt is set before the library becomes the shared one, so whoever fetches it there can
    // already ask. The signals come last because their listeners read m_library through folder()
    // and answer().
    library->setAccessPrompt(shared_from_this());
    PhotoLibrary::setShared(library);
    m_library = std::move(library);
    Q_EMIT libraryChanged();
    Q_EMIT accessChanged();
}

void LibraryAccess::askForAccess(const QString &folder, std::function<void(AccessAnswer)> answer)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, folder, answer = std::move(answer)]() mutable {
            askForAccess(folder, std::move(answer));
        }, Qt::QueuedConnection);
        return;
    }
    m_questions.append({cleanPath(folder), std::move(answer)});
    // Only the first question is visible, so one queued behind it changes no property.
    if (m_questions.size() == 1)
        Q_EMIT askingChanged();
}

QString LibraryAccess::askedFolder() const
{
    return m_questions.isEmpty() ? QString() : m_questions.constFirst().folder;
}

QString LibraryAccess::question() const
{
    const QString asked = askedFolder();
    if (asked.isEmpty())
        return {};
    // The root of a file system has no file name, so its whole path is shown instead.
    const QString name = QFileInfo(asked).fileName();
    return tr("Pelorin would like to access the photos in %1").arg(name.isEmpty() ? QDir::toNativeSeparators(asked) : name);
}

QString LibraryAccess::folder() const
{
    return m_library ? m_library->rootPath() : QString();
}

LibraryAccess::Answer LibraryAccess::answer() const
{
    if (!m_library)
        return Answer::NotDetermined;
    switch (m_library->authorizationStatus(AccessLevel::ReadWrite)) {
    case AuthorizationStatus::NotDetermined:
        return Answer::NotDetermined;
    case AuthorizationStatus::Restricted:
        return Answer::Unreadable;
    case AuthorizationStatus::Denied:
        return Answer::Denied;
    case AuthorizationStatus::Authorized:
    // Limited access counts as allowed here, as it does not need another question.
    case AuthorizationStatus::Limited:
        return Answer::Allowed;
    }
    return Answer::NotDetermined;
}

void LibraryAccess::answerQuestions(const std::function<bool(const QString &)> &which, AccessAnswer answer)
{
    const bool wasAsking = asking();
    // Matching questions leave the queue before any callback runs. A callback may come back here,
    // as the one from chooseFolderPath() does through adopt(), and would otherwise change the list
    // under the iterator or be answered twice.
    QList<Question> answered;
    for (auto it = m_questions.begin(); it != m_questions.end();) {
        if (which(it->folder)) {
            answered.append(std::move(*it));
            it = m_questions.erase(it);
        } else {
            ++it;
        }
    }
    if (answered.isEmpty())
        return;
    // The shown question changed (or there is none): the alert follows before anyone reacts.
    if (wasAsking)
        Q_EMIT askingChanged();
    for (const auto &question : std::as_const(answered))
        question.answer(answer);
    Q_EMIT accessChanged();
}

void LibraryAccess::answerAsked(AccessAnswer answer)
{
    // One answer settles all questions for the shown folder: with A, B, A queued, answering A
    // leaves only B.
    const QString asked = askedFolder();
    if (!asked.isEmpty())
        answerQuestions([&](const QString &folder) { return folder == asked; }, answer);
}

void LibraryAccess::allow()
{
    answerAsked(AccessAnswer::Allowed);
}

void LibraryAccess::deny()
{
    answerAsked(AccessAnswer::Denied);
}

void LibraryAccess::notNow()
{
    answerAsked(AccessAnswer::Undecided);
}

bool LibraryAccess::chooseFolder(const QUrl &folder)
{
    if (!folder.isLocalFile()) {
        // An address that is not local has no path to check, so it is reported as a missing
        // folder.
        setFolderProblem(LibraryFolderCheck::explanation(LibraryFolderCheck::Verdict::Missing, folder.toDisplayString()));
        return false;
    }
    return chooseFolderPath(folder.toLocalFile());
}

bool LibraryAccess::chooseFolderPath(const QString &path)
{
    const QString chosen = cleanPath(path);
    const auto verdict = LibraryFolderCheck::check(chosen);
    if (verdict != LibraryFolderCheck::Verdict::Usable) {
        setFolderProblem(LibraryFolderCheck::explanation(verdict, chosen));
        return false;
    }
    setFolderProblem({});
    const auto current = m_library ? m_library : PhotoLibrary::shared();
    // Choosing the folder already in use keeps the same library object, which lets adopt() skip
    // install() and its libraryChanged().
    const auto candidate = current->rootPath() == chosen ? current : current->withRoot(chosen);
    if (grantsAccess(candidate->authorizationStatus(AccessLevel::ReadWrite))) {
        adopt(candidate);
        return true;
    }
    // Picking a folder is asking to use it, even one refused before: the question comes first,
    // ahead of one still waiting for the old folder, which returns if this one is refused.
    m_questions.prepend({chosen, [this, weak = weak_from_this(), candidate](AccessAnswer answer) {
        // Closed without an answer, the folder stays undecided and the library as it was.
        if (weak.expired() || answer == AccessAnswer::Undecided)
            return;
        // The candidate is told of a refusal as well, but only a permission makes it the
        // application's library.
        const bool allowed = answer == AccessAnswer::Allowed;
        candidate->setAuthorization(allowed);
        if (allowed)
            adopt(candidate);
    }});
    // Emitted even when a question was already waiting, unlike in askForAccess(), because
    // prepending changes the one shown.
    Q_EMIT askingChanged();
    return true;
}

void LibraryAccess::adopt(const std::shared_ptr<PhotoLibrary> &chosen)
{
    chosen->saveAsChosenRoot();
    if (chosen != m_library)
        install(chosen);
    // A question about any other folder belonged to a library that is no longer the
    // application's, and stays undecided (nobody refused it); one about this folder has its
    // answer.
    const QString root = chosen->rootPath();
    // With A, B, B queued and B chosen, both B askers are allowed first and A is then left
    // undecided.
    answerQuestions([&](const QString &folder) { return folder == root; }, AccessAnswer::Allowed);
    answerQuestions([&](const QString &folder) { return folder != root; }, AccessAnswer::Undecided);
    Q_EMIT accessChanged();
}

void LibraryAccess::dismissFolderProblem()
{
    setFolderProblem({});
}

void LibraryAccess::setFolderProblem(const QString &problem)
{
    if (m_folderProblem == problem)
        return;
    m_folderProblem = problem;
    Q_EMIT folderProblemChanged();
}

void LibraryAccess::openPage()
{
    // The folder may have changed on disk since the page was last seen.
    Q_EMIT accessChanged();
    if (m_pageOpen)
        return;
    m_pageOpen = true;
    Q_EMIT pageOpenChanged();
}

void LibraryAccess::closePage()
{
    if (!m_pageOpen)
        return;
    m_pageOpen = false;
    Q_EMIT pageOpenChanged();
}

void LibraryAccess::setAllowed(bool allowed)
{
    auto library = m_library ? m_library : PhotoLibrary::shared();
    library->setAuthorization(allowed);
    const QString root = library->rootPath();
    // Only questions about the library's own folder are settled; those for other folders keep
    // waiting.
    answerQuestions([&](const QString &folder) { return folder == root; }, allowed ? AccessAnswer::Allowed : AccessAnswer::Denied);
    // answerQuestions() stays silent when nothing matched, so the page is told here in any case.
    Q_EMIT accessChanged();
}
