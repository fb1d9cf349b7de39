# The compression engine, its run folders and output names, the compression model and saving
# into the photo library.
target_sources(pelorin_engine PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CompressedPhoto.h
    ${CMAKE_CURRENT_LIST_DIR}/CompressionManager.h
    ${CMAKE_CURRENT_LIST_DIR}/CompressionManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CompressionModel.h
    ${CMAKE_CURRENT_LIST_DIR}/CompressionModel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CompressionModelSaving.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CompressionOutcome.h
    ${CMAKE_CURRENT_LIST_DIR}/CompressionOutcomeList.h
    ${CMAKE_CURRENT_LIST_DIR}/CompressionOutcomeList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FileCreationDate.h
    ${CMAKE_CURRENT_LIST_DIR}/FileCreationDate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OutputLocation.h
    ${CMAKE_CURRENT_LIST_DIR}/OutputLocation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RunFolder.h
    ${CMAKE_CURRENT_LIST_DIR}/RunFolder.cpp)
