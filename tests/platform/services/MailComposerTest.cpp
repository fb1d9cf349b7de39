#include "platform/services/MailComposer.h"
#include "support/FakeMailAccounts.h"
#include "support/FakeUrlOpener.h"

#include <gtest/gtest.h>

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

} // namespace
