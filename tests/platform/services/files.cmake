pelorin_add_gtest(NAME test_platform_services LAYER ui SOURCES
    platform/services/AppearanceTest.cpp
    platform/services/MailComposerTest.cpp)
pelorin_add_gtest(NAME test_review_prompt_window LAYER ui SOURCES
    platform/services/ReviewPromptWindowTest.cpp)
