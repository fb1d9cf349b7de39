# The folder-backed photo library.
target_sources(pelorin_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/LibraryTypes.h
    ${CMAKE_CURRENT_LIST_DIR}/AssetRecord.h
    ${CMAKE_CURRENT_LIST_DIR}/CallbackAwaitable.h
    ${CMAKE_CURRENT_LIST_DIR}/LibraryAsset.h
    ${CMAKE_CURRENT_LIST_DIR}/LibraryAsset.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LibraryAlbum.h
    ${CMAKE_CURRENT_LIST_DIR}/LibraryAlbum.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FetchOptions.h
    ${CMAKE_CURRENT_LIST_DIR}/FetchOptions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FetchResult.h
    ${CMAKE_CURRENT_LIST_DIR}/ContentEditingInput.h
    ${CMAKE_CURRENT_LIST_DIR}/ImageRequestOptions.h
    ${CMAKE_CURRENT_LIST_DIR}/ImageManager.h
    ${CMAKE_CURRENT_LIST_DIR}/ImageManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AccessPrompt.h
    ${CMAKE_CURRENT_LIST_DIR}/DeletionPrompt.h
    ${CMAKE_CURRENT_LIST_DIR}/AssetCreationRequest.h
    ${CMAKE_CURRENT_LIST_DIR}/AssetCreationRequest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LibraryChanges.h
    ${CMAKE_CURRENT_LIST_DIR}/LibraryChanges.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LibraryConfiguration.h
    ${CMAKE_CURRENT_LIST_DIR}/PhotoLibrary.h
    ${CMAKE_CURRENT_LIST_DIR}/PhotoLibrary.cpp)
