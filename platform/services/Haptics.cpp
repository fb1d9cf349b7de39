/*
 * Passes each feedback request to the installed player, if there is one. setPlayer() hands back
 * the previous player so a caller can restore it; Haptics deletes neither, so a player must stay
 * alive while it is installed.
 */
#include "platform/services/Haptics.h"

#include <QCoreApplication>
#include <QQmlEngine>

Haptics::Haptics(QObject *parent)
    : QObject(parent)
{
}

Haptics *Haptics::shared()
{
    static auto *instance = new Haptics(QCoreApplication::instance());
    return instance;
}

Haptics *Haptics::create(QQmlEngine *, QJSEngine *)
{
    auto *instance = shared();
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}

void Haptics::play(Feedback feedback)
{
    if (m_player)
        m_player->play(feedback);
}

Haptics::Player *Haptics::setPlayer(Player *player)
{
    return std::exchange(m_player, player);
}

#include "moc_Haptics.cpp"
