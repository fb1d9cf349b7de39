/*
 * Takes the shared haptics player's place on construction and gives it back on destruction, so
 * nested instances must end in reverse order of creation.
 */
#pragma once
#include "platform/services/Haptics.h"

#include <QList>

// Records each feedback played; installed for its lifetime.
class FakeHapticsPlayer : public Haptics::Player
{
public:
    QList<Haptics::Feedback> played;

    FakeHapticsPlayer() : m_previous(Haptics::shared()->setPlayer(this)) {}
    ~FakeHapticsPlayer() override { Haptics::shared()->setPlayer(m_previous); }
    void play(Haptics::Feedback feedback) override { played.append(feedback); }

private:
    Haptics::Player *m_previous;
};
