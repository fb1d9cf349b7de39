#pragma once
// Tactile feedback. Desktops have no haptic hardware, so nothing is played unless a player
// is installed (tests install a recording one).

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class Haptics : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum class Feedback {
        ImpactLight, ImpactMedium, ImpactHeavy, ImpactSoft, ImpactRigid,
        Selection,
        Success, Warning, Error,
    };
    Q_ENUM(Feedback)

    class Player
    {
    public:
        virtual ~Player() = default;
        virtual void play(Feedback feedback) = 0;
    };

    static Haptics *shared();
    static Haptics *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE void play(Haptics::Feedback feedback);

    // Returns the player it replaces; null plays nothing.
    Player *setPlayer(Player *player);

private:
    // Private, so QML reaches the one shared instance through create().
    explicit Haptics(QObject *parent);
    Player *m_player = nullptr;
};
