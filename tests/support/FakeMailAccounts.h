#pragma once
#include "platform/services/MailComposer.h"

// Whether "a mail program is set up", decided by the test; installed for its lifetime.
class FakeMailAccounts : public MailComposer::Accounts
{
public:
    bool canSend = true;

    FakeMailAccounts() : m_previous(MailComposer::shared()->setAccounts(this)) {}
    ~FakeMailAccounts() override { MailComposer::shared()->setAccounts(m_previous); }
    bool canSendMail() const override { return canSend; }

private:
    MailComposer::Accounts *m_previous;
};
