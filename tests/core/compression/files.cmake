pelorin_add_gtest(NAME test_compression_engine LAYER engine SOURCES
    core/compression/CompressionManagerTest.cpp)
pelorin_add_gtest(NAME test_compression_model LAYER engine SOURCES
    core/compression/CompressionModelTest.cpp
    core/compression/OpenedFilesTest.cpp
    core/compression/ParallelRunTest.cpp
    core/compression/SaveCompressedPhotosTest.cpp)
