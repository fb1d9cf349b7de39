# Sources of this area: target_sources(pelorin_core PRIVATE ...) and qt_target_qml_sources(pelorin_core QML_FILES ...).
include(${CMAKE_CURRENT_LIST_DIR}/model.cmake)
