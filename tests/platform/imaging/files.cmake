pelorin_add_gtest(NAME test_imaging LABELS core SOURCES
    platform/imaging/TestImages.h
    platform/imaging/TestImages.cpp
    platform/imaging/DecoderTest.cpp)
