pelorin_add_gtest(NAME test_screens LABELS core SOURCES
    screens/StoreProductLoaderTest.cpp)
pelorin_add_gtest(NAME test_screenshot_command LABELS gui SOURCES
    screens/ScreenshotCommandTest.cpp)
foreach(screen picker onboarding compression comparison access)
    if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${screen}.cmake)
        include(${CMAKE_CURRENT_LIST_DIR}/${screen}.cmake)
    endif()
endforeach()
