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

    // Sets the application's names, so preferences and caches land in Pelorin's own folders.
    static void setIdentity();

    static int runWindow(int argc, char **argv);
};
