pelorin_add_gtest(NAME test_platform_services LABELS core SOURCES
    platform/services/MailComposerTest.cpp
    platform/services/AppearanceTest.cpp)
pelorin_add_gtest(NAME test_review_prompt_window LABELS gui SOURCES
    platform/services/ReviewPromptWindowTest.cpp)
