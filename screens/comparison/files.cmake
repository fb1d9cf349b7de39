# Sources of this area: target_sources(pelorin_core PRIVATE ...) and qt_target_qml_sources(pelorin_core QML_FILES ...).
target_sources(pelorin_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ImageFileInfo.h
    ${CMAKE_CURRENT_LIST_DIR}/ImageFileInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DownsampledImage.h
    ${CMAKE_CURRENT_LIST_DIR}/DownsampledImage.cpp)
