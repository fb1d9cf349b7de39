pelorin_add_gtest(NAME test_onboarding LABELS core SOURCES
    screens/picker/PhotoFolder.h
    screens/picker/PhotoFolder.cpp
    screens/onboarding/OnboardingNavigationTest.cpp
    screens/onboarding/DemoScanTest.cpp)
