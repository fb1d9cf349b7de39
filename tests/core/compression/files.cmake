pelorin_add_gtest(NAME test_compression_engine LABELS core SOURCES
    platform/imaging/TestImages.h
    platform/imaging/TestImages.cpp
    core/compression/CompressionManagerTest.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/model.cmake)
