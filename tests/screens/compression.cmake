pelorin_add_gtest(NAME test_compression_screens LABELS gui SOURCES
    screens/compression/ScreenHarness.h
    screens/compression/PhotoCellsTest.cpp)
