# Photo assets, the file-size cache, the size request queue and album covers.
target_sources(pelorin_engine PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AlbumCoverResolver.h
    ${CMAKE_CURRENT_LIST_DIR}/AlbumCoverResolver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AssetPictures.h
    ${CMAKE_CURRENT_LIST_DIR}/AssetPictures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AssetCacheInfo.h
    ${CMAKE_CURRENT_LIST_DIR}/AssetCacheInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AssetsFileSizeCacheManager.h
    ${CMAKE_CURRENT_LIST_DIR}/AssetsFileSizeCacheManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ByteCount.h
    ${CMAKE_CURRENT_LIST_DIR}/ByteCount.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhotoAsset.h
    ${CMAKE_CURRENT_LIST_DIR}/PhotoAsset.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhotoSizeRequestQueue.h
    ${CMAKE_CURRENT_LIST_DIR}/PhotoSizeRequestQueue.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PHPhotoAsset.h
    ${CMAKE_CURRENT_LIST_DIR}/PHPhotoAsset.cpp
    ${CMAKE_CURRENT_LIST_DIR}/URLPhotoAsset.h
    ${CMAKE_CURRENT_LIST_DIR}/URLPhotoAsset.cpp)
# The pictures library's share: thumbnails of assets and albums.
target_sources(pelorin_pictures PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AlbumThumbnailCache.h
    ${CMAKE_CURRENT_LIST_DIR}/AlbumThumbnailCache.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Pictures.cpp)
