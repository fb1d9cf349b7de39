/*
 * Turns a stored launch marker and action counter into review requests. registerLaunch must run
 * before registerActions: until it does, m_isFirstLaunch keeps its initial true and no request can
 * go out.
 */
#include "app/ReviewsHelper.h"

#include "platform/preferences/Preferences.h"
#include "platform/services/ReviewPrompt.h"

ReviewsHelper &ReviewsHelper::shared()
{
    static ReviewsHelper instance(*DesktopReviewPrompt::shared());
    return instance;
}

ReviewsHelper::ReviewsHelper(ReviewPrompt &prompt)
    : m_prompt(prompt)
{
}

void ReviewsHelper::registerLaunch()
{
    // A second pass would read the marker just set and turn a first launch into a later one.
    if (m_hasRegisteredLaunch)
        return;
    m_hasRegisteredLaunch = true;
    auto *prefs = Preferences::shared();
    m_isFirstLaunch = !prefs->boolValue(Preferences::hasLaunchedBeforeKey);
    prefs->setBool(Preferences::hasLaunchedBeforeKey, true);
}

void ReviewsHelper::registerActions(int count)
{
    auto *prefs = Preferences::shared();
    // The counter is written before any other check, so it keeps growing on the first
    // launch and after this launch's request.
    const int sum = prefs->integerValue(Preferences::numberOfActionsKey) + count;
    prefs->setInteger(Preferences::numberOfActionsKey, sum);

    if (m_isFirstLaunch || m_hasRequestedReviewThisLaunch || sum < actionsRequiredForReview)
        return;
    // Returning here leaves the counter as it is, so a later action can still ask.
    if (!m_prompt.hasActiveWindow())
        return;
    m_hasRequestedReviewThisLaunch = true;
    prefs->setInteger(Preferences::numberOfActionsKey, 0);
    m_prompt.requestReview();
}
