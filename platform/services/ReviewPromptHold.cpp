/*
 * Turns a boolean into at most one outstanding hold on the shared review prompt: repeated values
 * are ignored, so hold and release alternate, and the destructor releases only a hold still
 * active.
 */
#include "platform/services/ReviewPromptHold.h"

#include "platform/services/ReviewPrompt.h"

ReviewPromptHold::ReviewPromptHold(QObject *parent)
    : QObject(parent)
{
}

ReviewPromptHold::~ReviewPromptHold()
{
    if (m_active)
        DesktopReviewPrompt::shared()->release(this);
}

void ReviewPromptHold::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (active)
        DesktopReviewPrompt::shared()->hold(this);
    else
        DesktopReviewPrompt::shared()->release(this);
    Q_EMIT activeChanged();
}

#include "moc_ReviewPromptHold.cpp"
