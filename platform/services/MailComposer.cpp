#include "platform/services/MailComposer.h"

#include "platform/imaging/WorkThreads.h"
#include "platform/services/UrlOpener.h"

#include <QCoreApplication>
#include <QProcess>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QThreadPool>
#include <atomic>
#include <memory>

namespace {
// Asks xdg-utils for the default mailto: handler; blocks, so only on a pool thread. Bounded, so
// a hung helper cannot hold a pool thread for long.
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
// The desktop's answer, kept. Asked when made; a tap answers from it at once and starts one new
// question (never two at a time), so the window never waits for xdg-mime.
class DesktopMailAccounts : public MailComposer::Accounts
{
public:
    DesktopMailAccounts() { refresh(); }

    static DesktopMailAccounts &shared()
    {
        static auto *instance = new DesktopMailAccounts;   // lives as long as the process
        return *instance;
    }

    bool canSendMail() const override
    {
        const int known = m_state->known.load();
        refresh();
        return known == 1;
    }

    void refresh() const
    {
        if (m_state->asking.exchange(true))
            return;
        // The answer goes to the shared state, which a question still out keeps alive.
        imaging::workThreads()->start([state = m_state] {
            state->known.store(desktopHasMailHandler() ? 1 : 0);
            state->asking.store(false);
        });
    }

private:
    struct State
    {
        std::atomic<int> known{-1};   // -1 unknown, 0 no, 1 yes
        std::atomic<bool> asking{false};
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace

MailComposer::MailComposer(QObject *parent)
    : QObject(parent)
{
    (void)DesktopMailAccounts::shared();   // asks now, so the first tap has the desktop's answer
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
    return m_accounts ? m_accounts->canSendMail() : DesktopMailAccounts::shared().canSendMail();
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

std::unique_ptr<MailComposer::Accounts> MailComposer::desktopAccounts()
{
    return std::make_unique<DesktopMailAccounts>();
}

MailComposer::Accounts *MailComposer::setAccounts(Accounts *accounts)
{
    return std::exchange(m_accounts, accounts);
}

#include "moc_MailComposer.cpp"
