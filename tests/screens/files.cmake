pelorin_add_gtest(NAME test_screens LABELS core SOURCES
    screens/StoreProductLoaderTest.cpp)
pelorin_add_gtest(NAME test_screenshot_command LABELS gui SOURCES
    screens/ScreenshotCommandTest.cpp)
