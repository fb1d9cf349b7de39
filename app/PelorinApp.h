#pragma once

class ReviewsHelper;

// The application: launch steps, then the window.
class PelorinApp
{
public:
    // The two launch steps, in their order: the onboarding migration must read the launch
    // marker before the review helper sets it.
    static void runLaunchSteps(ReviewsHelper &reviews);
    static void runLaunchSteps();

    static int runWindow(int argc, char **argv);
};
