#include "screens/onboarding/OnboardingModel.h"

#include "app/Preferences.h"

OnboardingModel::OnboardingModel(QObject *parent)
    : QObject(parent)
{
}

void OnboardingModel::migrateOnboardingFlag()
{
    auto *prefs = Preferences::shared();
    if (prefs->contains(Preferences::onboardingCompletedKey))
        return;
    prefs->setBool(Preferences::onboardingCompletedKey, prefs->boolValue(Preferences::hasLaunchedBeforeKey));
}
