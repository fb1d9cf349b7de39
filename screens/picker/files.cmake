# The photo picker's model: photos, albums, selection, sizes and downloads.
target_sources(pelorin_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AlbumCover.h
    ${CMAKE_CURRENT_LIST_DIR}/AlbumCover.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AlbumTitleOrder.h
    ${CMAKE_CURRENT_LIST_DIR}/AlbumTitleOrder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CompressionSelection.h
    ${CMAKE_CURRENT_LIST_DIR}/CompressionSelection.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainThreadHandoff.h
    ${CMAKE_CURRENT_LIST_DIR}/PhotoGridModel.h
    ${CMAKE_CURRENT_LIST_DIR}/PhotoGridModel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhotoPickerModel.h
    ${CMAKE_CURRENT_LIST_DIR}/PhotoPickerModel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PickerAlbum.h
    ${CMAKE_CURRENT_LIST_DIR}/PickerAlbum.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PickerLayout.h
    ${CMAKE_CURRENT_LIST_DIR}/PickerLayout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PickerNotice.h
    ${CMAKE_CURRENT_LIST_DIR}/PickerNotice.cpp)
qt_target_qml_sources(pelorin_ui QML_FILES
    screens/picker/PhotoPickerView.qml
    screens/picker/AlbumMenuButton.qml
    screens/picker/AlbumMenu.qml
    screens/picker/AlbumMenuRow.qml
    screens/picker/PhotoGrid.qml
    screens/picker/PhotoGridCell.qml
    screens/picker/PickerNoticeAlerts.qml
    screens/picker/ToolbarTextButton.qml)
