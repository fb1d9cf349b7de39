pelorin_add_gtest(NAME test_preferences LAYER engine SOURCES
    platform/preferences/PreferencesTest.cpp)
