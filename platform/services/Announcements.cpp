/*
 * Stores the newest non-empty message and signals it to whoever shows it. announce() sets the
 * value before emitting, so a slot or binding that reads latest() during the signal gets the new
 * text.
 */
#include "platform/services/Announcements.h"

#include <QCoreApplication>
#include <QQmlEngine>

Announcements::Announcements(QObject *parent)
    : QObject(parent)
{
}

Announcements *Announcements::shared()
{
    static auto *instance = new Announcements(QCoreApplication::instance());
    return instance;
}

Announcements *Announcements::create(QQmlEngine *, QJSEngine *)
{
    auto *instance = shared();
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}

void Announcements::announce(const QString &text)
{
    if (text.isEmpty())
        return;
    m_latest = text;
    Q_EMIT announced(text);
}

#include "moc_Announcements.cpp"
