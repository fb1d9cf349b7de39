# The compression model and saving into the photo library.
target_sources(pelorin_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CompressedPhoto.h
    ${CMAKE_CURRENT_LIST_DIR}/CompressionOutcome.h
    ${CMAKE_CURRENT_LIST_DIR}/CompressionOutcomeList.h
    ${CMAKE_CURRENT_LIST_DIR}/CompressionOutcomeList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CompressionModel.h
    ${CMAKE_CURRENT_LIST_DIR}/CompressionModel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CompressionModelSaving.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FileCreationDate.h
    ${CMAKE_CURRENT_LIST_DIR}/FileCreationDate.cpp)
