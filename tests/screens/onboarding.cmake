pelorin_add_gtest(NAME test_onboarding LABELS core SOURCES
    screens/picker/PhotoFolder.h
    screens/picker/PhotoFolder.cpp
    screens/onboarding/OnboardingNavigationTest.cpp
    screens/onboarding/DemoScanTest.cpp)
pelorin_add_gtest(NAME test_onboarding_screens LABELS core SOURCES
    screens/onboarding/ShowcaseDrawingTest.cpp
    screens/onboarding/BackSwipeTest.cpp
    screens/onboarding/OnboardingLayoutTest.cpp)
