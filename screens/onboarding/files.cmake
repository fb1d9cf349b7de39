target_sources(pelorin_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/OnboardingModel.h
    ${CMAKE_CURRENT_LIST_DIR}/OnboardingModel.cpp)
