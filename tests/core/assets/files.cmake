pelorin_add_gtest(NAME test_assets LAYER engine SOURCES
    core/assets/AlbumCoversTest.cpp
    core/assets/AssetsFileSizeCacheManagerTest.cpp
    core/assets/PhotoAssetTest.cpp
    core/assets/PhotoSizeRequestQueueTest.cpp
    core/assets/PrivateFilesTest.cpp)
