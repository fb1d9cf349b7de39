pelorin_add_gtest(NAME test_photolibrary LABELS core SOURCES
    platform/photolibrary/LibraryFixture.h
    platform/photolibrary/LibraryFixture.cpp
    platform/photolibrary/LibraryFetchTest.cpp
    platform/photolibrary/LibraryReloadTest.cpp
    platform/photolibrary/LibraryAccessTest.cpp
    platform/photolibrary/LibraryIndexTest.cpp
    platform/photolibrary/LibraryBadInputTest.cpp
    platform/photolibrary/ContentEditingTest.cpp
    platform/photolibrary/ChangeTransactionTest.cpp
    platform/photolibrary/ImageManagerTest.cpp
    platform/photolibrary/SharedThumbnailsTest.cpp
    platform/photolibrary/LibraryCommandTest.cpp)
target_compile_definitions(test_photolibrary PRIVATE PELORIN_BINARY="$<TARGET_FILE:pelorin>")
add_dependencies(test_photolibrary pelorin)
