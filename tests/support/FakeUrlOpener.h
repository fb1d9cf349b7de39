#pragma once
#include "platform/services/UrlOpener.h"

#include <QList>
#include <QUrl>

// Records the addresses the application opens instead of starting a browser or mail program;
// installed for its lifetime.
class FakeUrlOpener : public UrlOpener::Handler
{
public:
    QList<QUrl> opened;
    bool accepts = true;

    FakeUrlOpener() : m_previous(UrlOpener::shared()->setHandler(this)) {}
    ~FakeUrlOpener() override { UrlOpener::shared()->setHandler(m_previous); }
    bool open(const QUrl &url) override
    {
        opened.append(url);
        return accepts;
    }

private:
    UrlOpener::Handler *m_previous;
};
