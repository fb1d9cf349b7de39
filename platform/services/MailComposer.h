#pragma once
// Writing an e-mail: a mailto: address handed to the desktop's mail program. "Can send mail"
// means a mail program is registered for mailto: addresses. Finding that out runs a program
// (xdg-mime, half a second), so it is asked off the GUI thread and its last answer kept. The
// window asks at start, so the answer is in before anyone can reach "Contact Support".

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QQmlEngine;
class QJSEngine;

class MailComposer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    class Accounts
    {
    public:
        virtual ~Accounts() = default;
        [[nodiscard]] virtual bool canSendMail() const = 0;
    };

    static MailComposer *shared();
    static MailComposer *create(QQmlEngine *, QJSEngine *);

    // At once, from the last answer (no until the first one is in: nothing may open on a
    // guess); each call asks again in the background, so a mail program set up meanwhile
    // counts from the next call.
    Q_INVOKABLE [[nodiscard]] bool canSendMail() const;

    // Opens the mail program with one recipient and the subject, no body; false when the
    // address is unusable or nothing opened it.
    Q_INVOKABLE bool compose(const QString &recipient, const QString &subject);

    [[nodiscard]] static QUrl mailtoUrl(const QString &recipient, const QString &subject);

    // Returns the accounts it replaces; null restores the desktop's.
    Accounts *setAccounts(Accounts *accounts);
    // New accounts that ask the desktop, starting at once (the shared instance has its own).
    [[nodiscard]] static std::unique_ptr<Accounts> desktopAccounts();

private:
    // Private, so QML reaches the one shared instance through create().
    explicit MailComposer(QObject *parent);
    Accounts *m_accounts = nullptr;
};
