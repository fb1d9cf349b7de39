#include "platform/services/MailComposer.h"
#include "platform/imaging/WorkThreads.h"
#include "support/FakeMailAccounts.h"
#include "support/FakeUrlOpener.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct MailtoCase {
    const char *name;
    const char *recipient;
    const char *subject;
    const char *expected;   // empty: the address must be refused
};

void PrintTo(const MailtoCase &c, std::ostream *os)
{
    *os << c.name;
}

class MailtoTest : public ::testing::TestWithParam<MailtoCase> {};

TEST_P(MailtoTest, BuildsOneRecipientAndEncodedSubject)
{
    const auto &c = GetParam();
    const QUrl url = MailComposer::mailtoUrl(QString::fromUtf8(c.recipient), QString::fromUtf8(c.subject));
    EXPECT_EQ(QString::fromLatin1(url.toEncoded()), QString::fromLatin1(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, MailtoTest, ::testing::Values(
    MailtoCase{"SupportSubject", "support@pelorin.app", "General - Pelorin Support",
               "mailto:support@pelorin.app?subject=General%20-%20Pelorin%20Support"},
    // Characters that would end the subject or start another header stay inside it.
    MailtoCase{"SubjectKeepsSeparators", "support@pelorin.app", "A&body=x #1+2", "mailto:support@pelorin.app?subject=A%26body%3Dx%20%231%2B2"},
    MailtoCase{"NoSubject", "support@pelorin.app", "", "mailto:support@pelorin.app"},
    // Anything that could add recipients or headers is refused outright.
    MailtoCase{"RefusesQueryInAddress", "support@pelorin.app?cc=someone@else.org", "s", ""},
    MailtoCase{"RefusesSecondRecipient", "support@pelorin.app,someone@else.org", "s", ""},
    MailtoCase{"RefusesHeaderInjection", "support@pelorin.app\r\nBcc: someone@else.org", "s", ""},
    MailtoCase{"RefusesEmpty", "", "s", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MailComposerTest, ComposeOpensTheMailtoAddressOnlyWhenUsable)
{
    FakeUrlOpener opener;
    EXPECT_TRUE(MailComposer::shared()->compose(QStringLiteral("support@pelorin.app"), QStringLiteral("Hi")));
    EXPECT_FALSE(MailComposer::shared()->compose(QStringLiteral("not an address"), QStringLiteral("Hi")));
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened.constFirst().scheme(), QStringLiteral("mailto"));
}

TEST(MailComposerTest, CanSendMailAsksTheInstalledAccounts)
{
    FakeMailAccounts accounts;
    accounts.canSend = false;
    EXPECT_FALSE(MailComposer::shared()->canSendMail());
    accounts.canSend = true;
    EXPECT_TRUE(MailComposer::shared()->canSendMail());
}

// "Contact Support" asks whether a mail program is set up. The desktop's answer comes from
// xdg-mime, which takes half a second; it must never be waited for at the tap.
TEST(MailComposerTest, TapsAnswerFromTheLastAnswerAndNeverWaitForTheDesktop)
{
    // A stand-in xdg-mime that notes each start and answers only once the test lets it.
    QTemporaryDir bin;
    const QString log = bin.filePath(QStringLiteral("started"));
    const QString release = bin.filePath(QStringLiteral("release"));
    const QString answer = bin.filePath(QStringLiteral("answer"));
    QFile script(bin.filePath(QStringLiteral("xdg-mime")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\necho started >> '%1'\n"
                                "i=0; while [ ! -e '%2' ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i+1)); done\n"
                                "cat '%3'\n").arg(log, release, answer).toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile answerFile(answer);
    ASSERT_TRUE(answerFile.open(QIODevice::WriteOnly));
    answerFile.write("mail-program.desktop\n");
    answerFile.close();
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
    const auto starts = [&log] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
    };

    // Whatever an earlier question left running ends first, so every start below is ours.
    imaging::workThreads()->waitForDone();
    // Made as the window starts: it asks at once.
    const std::unique_ptr<MailComposer::Accounts> composer = MailComposer::desktopAccounts();
    for (int tap = 0; tap < 5; ++tap) {
        // Taps before the desktop has answered open nothing on a guess.
        EXPECT_FALSE(composer->canSendMail());
    }
    // Five taps while the desktop has not answered: one question is out, the one from the start.
    EXPECT_LE(starts(), 1);
    QFile(release).open(QIODevice::WriteOnly);
    imaging::workThreads()->waitForDone();
    EXPECT_EQ(starts(), 1);
    // The answer asked at the start is in before the first tap.
    EXPECT_TRUE(composer->canSendMail());

    // The mail program is removed: a later tap sees it.
    ASSERT_TRUE(answerFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    answerFile.close();
    imaging::workThreads()->waitForDone();
    (void)composer->canSendMail();
    imaging::workThreads()->waitForDone();
    EXPECT_FALSE(composer->canSendMail());
    imaging::workThreads()->waitForDone();
    qputenv("PATH", path);
}

} // namespace
