#pragma once
// The photo library's access question as the window asks it, and the library's access page
// (the stand-in for the system's privacy settings, where access is granted or revoked and the
// folder chosen). One object serves the window's alert, the page and every library the window
// uses.
//
// Choosing a folder asks the access question for it (each folder has its own answer) unless it
// is already allowed. Allowed, a library over that folder replaces the application's library
// (PhotoLibrary::shared()), becomes the saved choice and libraryChanged() is emitted; a question
// still waiting for the old folder is then left undecided (nobody refused it). Holders of
// the old library follow by asking PhotoLibrary::shared() again. Not allowed, the application
// keeps the library it had.

#include "platform/photolibrary/AccessPrompt.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class PhotoLibrary;
class QJSEngine;
class QQmlEngine;

class LibraryAccess : public QObject, public AccessPrompt, public std::enable_shared_from_this<LibraryAccess>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // A question waits for its answer; the alert shows the first one.
    Q_PROPERTY(bool asking READ asking NOTIFY askingChanged)
    Q_PROPERTY(QString askedFolder READ askedFolder NOTIFY askingChanged)
    // "Pelorin would like to access the photos in <folder name>"
    Q_PROPERTY(QString question READ question NOTIFY askingChanged)
    // The application library's folder and its access, for the page.
    Q_PROPERTY(QString folder READ folder NOTIFY libraryChanged)
    Q_PROPERTY(Answer answer READ answer NOTIFY accessChanged)
    // Why the last folder choice was refused; empty when it was not.
    Q_PROPERTY(QString folderProblem READ folderProblem NOTIFY folderProblemChanged)
    Q_PROPERTY(bool pageOpen READ pageOpen NOTIFY pageOpenChanged)

public:
    enum class Answer { NotDetermined, Allowed, Denied, Unreadable };
    Q_ENUM(Answer)

    // No default constructor: with one, Qt 6.4 makes the QML singleton itself instead of
    // asking create(), and the window's alert would watch an instance nobody asks through.
    explicit LibraryAccess(QObject *parent);
    ~LibraryAccess() override;

    static std::shared_ptr<LibraryAccess> shared();
    static LibraryAccess *create(QQmlEngine *, QJSEngine *);

    // Makes `library` the application's library, asking its question through this object
    // (which must be owned by a shared_ptr).
    void install(std::shared_ptr<PhotoLibrary> library);
    [[nodiscard]] std::shared_ptr<PhotoLibrary> library() const { return m_library; }

    void askForAccess(const QString &folder, std::function<void(AccessAnswer)> answer) override;

    [[nodiscard]] bool asking() const { return !m_questions.isEmpty(); }
    [[nodiscard]] QString askedFolder() const;
    [[nodiscard]] QString question() const;
    [[nodiscard]] QString folder() const;
    [[nodiscard]] Answer answer() const;
    [[nodiscard]] QString folderProblem() const { return m_folderProblem; }
    [[nodiscard]] bool pageOpen() const { return m_pageOpen; }

    // The alert's answers; notNow() when it is closed without one (Escape): asked again later.
    Q_INVOKABLE void allow();
    Q_INVOKABLE void deny();
    Q_INVOKABLE void notNow();
    // The folder chooser's answer, from the alert, the page or the settings: true when the
    // folder can be a library (it is then asked about, or adopted at once when already
    // allowed); otherwise folderProblem says why not.
    Q_INVOKABLE bool chooseFolder(const QUrl &folder);
    bool chooseFolderPath(const QString &path);
    Q_INVOKABLE void dismissFolderProblem();
    // Opens the folder chooser in the window, starting at the library's folder (the settings'
    // "Change…" and the page's "Choose Another Folder…").
    Q_INVOKABLE void requestFolderChoice() { Q_EMIT folderChoiceRequested(folder()); }
    // For the folder dialog's starting place.
    Q_INVOKABLE [[nodiscard]] static QUrl fileUrl(const QString &path) { return QUrl::fromLocalFile(path); }

    // The page.
    Q_INVOKABLE void openPage();
    Q_INVOKABLE void closePage();
    Q_INVOKABLE void setAllowed(bool allowed);

Q_SIGNALS:
    void askingChanged();
    void libraryChanged();
    void accessChanged();
    void folderProblemChanged();
    void pageOpenChanged();
    void folderChoiceRequested(const QString &startFolder);

private:
    struct Question
    {
        QString folder;
        std::function<void(AccessAnswer)> answer;
    };
    // Makes `chosen` the application's library and its root the saved choice.
    void adopt(const std::shared_ptr<PhotoLibrary> &chosen);
    // Answers the waiting questions whose folder `which` picks.
    void answerQuestions(const std::function<bool(const QString &folder)> &which, AccessAnswer answer);
    void answerAsked(AccessAnswer answer);
    void setFolderProblem(const QString &problem);

    std::shared_ptr<PhotoLibrary> m_library;
    QList<Question> m_questions;
    QString m_folderProblem;
    bool m_pageOpen = false;
};
