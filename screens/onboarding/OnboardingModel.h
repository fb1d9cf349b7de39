#pragma once
// The first-run onboarding's state machine.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class OnboardingModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit OnboardingModel(QObject *parent = nullptr);

    // Runs once at launch, before the launch marker is first written: a user who launched a
    // version without onboarding skips it, a new user sees it.
    static void migrateOnboardingFlag();
};
