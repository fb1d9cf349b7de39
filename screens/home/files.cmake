# The home screen, its shortcut buttons, and photo files opened from outside the library (and
# dropped on the home screen or the picker).
target_sources(pelorin_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/OpenedPhotos.h
    ${CMAKE_CURRENT_LIST_DIR}/OpenedPhotos.cpp)
qt_target_qml_sources(pelorin_ui QML_FILES
    screens/home/HomeView.qml
    screens/home/PhotoFilesDropArea.qml
    screens/home/ShortcutButton.qml)
