# The compression engine and the output-location convention.
target_sources(pelorin_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CompressionManager.h
    ${CMAKE_CURRENT_LIST_DIR}/CompressionManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OutputLocation.h
    ${CMAKE_CURRENT_LIST_DIR}/OutputLocation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RunFolder.h
    ${CMAKE_CURRENT_LIST_DIR}/RunFolder.cpp)
# The compression model and saving into the library.
include(${CMAKE_CURRENT_LIST_DIR}/model.cmake)
