pelorin_add_gtest(NAME test_assets LABELS core SOURCES
    platform/photolibrary/LibraryFixture.h
    platform/photolibrary/LibraryFixture.cpp
    core/assets/PhotoSizeRequestQueueTest.cpp
    core/assets/AssetsFileSizeCacheManagerTest.cpp
    core/assets/PhotoAssetTest.cpp
    core/assets/AlbumCoversTest.cpp)
