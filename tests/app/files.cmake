pelorin_add_gtest(NAME test_app LAYER ui SOURCES
    app/LaunchStepsTest.cpp
    app/ReviewsHelperTest.cpp
    app/WindowOptionsTest.cpp
    app/WindowPlacementTest.cpp)
pelorin_add_gtest(NAME test_screenshot_command LAYER ui SOURCES
    app/ScreenshotCommandTest.cpp)
