pelorin_add_gtest(NAME test_library_access LABELS core SOURCES
    screens/picker/PhotoFolder.h
    screens/picker/PhotoFolder.cpp
    screens/access/LibraryAccessTest.cpp)
