pelorin_add_gtest(NAME test_screens LABELS core SOURCES
    screens/StoreProductLoaderTest.cpp)
