pelorin_add_gtest(NAME test_app LABELS core SOURCES
    app/PreferencesTest.cpp
    app/ReviewsHelperTest.cpp
    app/LaunchStepsTest.cpp)
