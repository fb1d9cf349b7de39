#pragma once
#include "platform/services/ReviewPrompt.h"

// Records review requests; the test decides whether a window is active.
class FakeReviewPrompt : public ReviewPrompt
{
public:
    bool active = true;
    int requests = 0;
    bool hasActiveWindow() const override { return active; }
    void requestReview() override { ++requests; }
};
