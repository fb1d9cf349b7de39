#include "platform/services/MailComposer.h"

#include "platform/services/UrlOpener.h"

#include <QCoreApplication>
#include <QProcess>
#include <QQmlEngine>
#include <QRegularExpression>

namespace {
// Asks xdg-utils for the default mailto: handler. Bounded, because the answer is needed at
// the moment of the tap and a hung helper must not freeze the window.
bool desktopHasMailHandler()
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/mailto")});
    if (!query.waitForStarted(500))
        return false;
    if (!query.waitForFinished(1500)) {
        query.kill();
        query.waitForFinished(200);
        return false;
    }
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0
        && !query.readAllStandardOutput().trimmed().isEmpty();
}
} // namespace

MailComposer::MailComposer(QObject *parent)
    : QObject(parent)
{
}

MailComposer *MailComposer::shared()
{
    static auto *instance = new MailComposer(QCoreApplication::instance());
    return instance;
}

MailComposer *MailComposer::create(QQmlEngine *, QJSEngine *)
{
    auto *instance = shared();
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}

bool MailComposer::canSendMail() const
{
    return m_accounts ? m_accounts->canSendMail() : desktopHasMailHandler();
}

QUrl MailComposer::mailtoUrl(const QString &recipient, const QString &subject)
{
    // One plain address only: anything that could smuggle extra recipients or headers
    // (",", "?", "&", spaces, line breaks) makes the address unusable.
    static const QRegularExpression plainAddress(QStringLiteral("^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}$"));
    if (!plainAddress.match(recipient).hasMatch())
        return {};
    QByteArray encoded = "mailto:" + recipient.toLatin1();
    // Encoded by hand so "&", "=", "+" and "#" in a subject stay part of it.
    if (!subject.isEmpty())
        encoded += "?subject=" + QUrl::toPercentEncoding(subject);
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

bool MailComposer::compose(const QString &recipient, const QString &subject)
{
    const QUrl url = mailtoUrl(recipient, subject);
    if (url.isEmpty())
        return false;
    return UrlOpener::shared()->open(url);
}

MailComposer::Accounts *MailComposer::setAccounts(Accounts *accounts)
{
    return std::exchange(m_accounts, accounts);
}

#include "moc_MailComposer.cpp"
