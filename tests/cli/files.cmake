include(${CMAKE_CURRENT_LIST_DIR}/CompressLibrary.cmake)
