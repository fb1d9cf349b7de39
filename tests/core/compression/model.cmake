pelorin_add_gtest(NAME test_compression_model LABELS core SOURCES
    core/compression/CompressionModelFixture.h
    core/compression/CompressionModelTest.cpp
    core/compression/SaveCompressedPhotosTest.cpp
    core/compression/CompressionModelQmlTest.cpp)
