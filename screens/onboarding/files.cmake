# The onboarding's model: pages, progress, navigation and the demo compression.
target_sources(pelorin_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SpringCurve.h
    ${CMAKE_CURRENT_LIST_DIR}/CompressionDemo.h
    ${CMAKE_CURRENT_LIST_DIR}/DemoCandidates.h
    ${CMAKE_CURRENT_LIST_DIR}/DemoCandidates.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OnboardingModel.h
    ${CMAKE_CURRENT_LIST_DIR}/OnboardingModel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OnboardingDemoScan.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DemoImageCodec.cpp)
