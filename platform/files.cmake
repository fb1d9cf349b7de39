target_sources(pelorin_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/services/ReviewPrompt.h
    ${CMAKE_CURRENT_LIST_DIR}/services/ReviewPrompt.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/imaging/files.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/photolibrary/files.cmake)
