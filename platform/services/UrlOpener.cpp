/*
 * Hands a URL to a replaceable handler, or to QDesktopServices when none is set, through one
 * process-wide object.
 */
#include "platform/services/UrlOpener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QQmlEngine>

UrlOpener::UrlOpener(QObject *parent)
    : QObject(parent)
{
}

UrlOpener *UrlOpener::shared()
{
    static auto *instance = new UrlOpener(QCoreApplication::instance());
    return instance;
}

UrlOpener *UrlOpener::create(QQmlEngine *, QJSEngine *)
{
    auto *instance = shared();
    // Otherwise the QML engine would own the object and delete it while shared() still returns its
    // pointer.
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}

bool UrlOpener::open(const QUrl &url)
{
    // QUrl counts a relative reference such as "notes.txt" as valid, hence the separate scheme
    // test.
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
    if (m_handler)
        return m_handler->open(url);
    return QDesktopServices::openUrl(url);
}

UrlOpener::Handler *UrlOpener::setHandler(Handler *handler)
{
    return std::exchange(m_handler, handler);
}

#include "moc_UrlOpener.cpp"
