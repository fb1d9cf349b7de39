#pragma once
// The photo library's deletion confirmation in the window: the question waits here until the
// window's alert answers it ("Delete" or "Don't Allow"). Questions asked while one is open wait
// their turn; without a window to ask in, and when the prompt goes away, the answer is no, so
// nothing is ever deleted unconfirmed and every caller hears back.

#include "platform/photolibrary/DeletionPrompt.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <deque>
#include <memory>

class QQmlEngine;
class QJSEngine;

class WindowDeletionPrompt : public QObject, public DeletionPrompt
{
    Q_OBJECT
    QML_NAMED_ELEMENT(DeletionConfirmation)
    QML_SINGLETON
    Q_PROPERTY(bool pending READ pending NOTIFY questionChanged)
    Q_PROPERTY(int count READ count NOTIFY questionChanged)
    Q_PROPERTY(QString title READ title NOTIFY questionChanged)
    Q_PROPERTY(QString message READ message NOTIFY questionChanged)

public:
    static WindowDeletionPrompt *shared();
    static WindowDeletionPrompt *create(QQmlEngine *, QJSEngine *);
    // The form the photo library holds; it forwards to shared().
    static std::shared_ptr<DeletionPrompt> forLibrary();

    ~WindowDeletionPrompt() override;

    void confirmDeletion(const QList<LibraryAsset> &assets, std::function<void(bool confirmed)> answer) override;
    void confirmFileDeletion(const QStringList &paths, std::function<void(bool confirmed)> answer) override;

    [[nodiscard]] bool pending() const { return !m_questions.empty(); }
    // How many photos the open question would move to the Trash.
    [[nodiscard]] int count() const { return m_questions.empty() ? 0 : m_questions.front().count; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString message() const;

    // The window's alert registers itself; questions are only asked while one is there.
    Q_INVOKABLE void attachDialog(QObject *dialog);
    Q_INVOKABLE void answer(bool confirmed);

Q_SIGNALS:
    void questionChanged();

private:
    explicit WindowDeletionPrompt(QObject *parent);
    void ask(int count, std::function<void(bool)> answer);

    struct Question {
        int count = 0;
        std::function<void(bool)> answer;
    };
    std::deque<Question> m_questions;
    QPointer<QObject> m_dialog;
};
