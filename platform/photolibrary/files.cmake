# The folder-backed photo library.
target_sources(pelorin_engine PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AccessPrompt.h
    ${CMAKE_CURRENT_LIST_DIR}/AccessStore.h
    ${CMAKE_CURRENT_LIST_DIR}/AccessStore.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AssetCreationRequest.h
    ${CMAKE_CURRENT_LIST_DIR}/AssetCreationRequest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AssetRecord.h
    ${CMAKE_CURRENT_LIST_DIR}/CallbackAwaitable.h
    ${CMAKE_CURRENT_LIST_DIR}/ChangeTransaction.h
    ${CMAKE_CURRENT_LIST_DIR}/ChangeTransaction.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ContentEditingInput.h
    ${CMAKE_CURRENT_LIST_DIR}/ContentEditingInput.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DeletionPrompt.h
    ${CMAKE_CURRENT_LIST_DIR}/ExifDate.h
    ${CMAKE_CURRENT_LIST_DIR}/ExifDate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FetchOptions.h
    ${CMAKE_CURRENT_LIST_DIR}/FetchOptions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FetchResult.h
    ${CMAKE_CURRENT_LIST_DIR}/FileDownload.h
    ${CMAKE_CURRENT_LIST_DIR}/FileDownload.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FileSystem.h
    ${CMAKE_CURRENT_LIST_DIR}/FileSystem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GuiThread.h
    ${CMAKE_CURRENT_LIST_DIR}/ImageRequestOptions.h
    ${CMAKE_CURRENT_LIST_DIR}/LibraryAlbum.h
    ${CMAKE_CURRENT_LIST_DIR}/LibraryAlbum.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LibraryAsset.h
    ${CMAKE_CURRENT_LIST_DIR}/LibraryAsset.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LibraryChanges.h
    ${CMAKE_CURRENT_LIST_DIR}/LibraryChanges.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LibraryConfiguration.h
    ${CMAKE_CURRENT_LIST_DIR}/LibraryIndex.h
    ${CMAKE_CURRENT_LIST_DIR}/LibraryIndex.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LibraryScanner.h
    ${CMAKE_CURRENT_LIST_DIR}/LibraryScanner.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LibrarySnapshot.h
    ${CMAKE_CURRENT_LIST_DIR}/LibrarySnapshot.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LibraryState.h
    ${CMAKE_CURRENT_LIST_DIR}/LibraryTypes.h
    ${CMAKE_CURRENT_LIST_DIR}/ParallelLoop.h
    ${CMAKE_CURRENT_LIST_DIR}/ParallelLoop.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhotoLibrary.h
    ${CMAKE_CURRENT_LIST_DIR}/PhotoLibrary.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhotoLibraryOriginals.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhotoProbe.h
    ${CMAKE_CURRENT_LIST_DIR}/PhotoProbe.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReloadCoalescer.h
    ${CMAKE_CURRENT_LIST_DIR}/ReloadCoalescer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Trash.h
    ${CMAKE_CURRENT_LIST_DIR}/Trash.cpp)
# The pictures library's share: images by request, and the thumbnail caches.
target_sources(pelorin_pictures PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ImageManager.h
    ${CMAKE_CURRENT_LIST_DIR}/ImageManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SharedThumbnails.h
    ${CMAKE_CURRENT_LIST_DIR}/SharedThumbnails.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ThumbnailPng.h
    ${CMAKE_CURRENT_LIST_DIR}/ThumbnailPng.cpp)
# PNG photos and the thumbnail cache's PNGs are read and written with libpng directly (see
# ThumbnailPng.h and codec/PngDecoder.h).
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng zlib)
target_link_libraries(pelorin_pictures PUBLIC PkgConfig::PNG)
