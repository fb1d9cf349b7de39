# The photo library's access question in the window, and its access page.
target_sources(pelorin_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/LibraryAccess.h
    ${CMAKE_CURRENT_LIST_DIR}/LibraryAccess.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LibraryFolderCheck.h
    ${CMAKE_CURRENT_LIST_DIR}/LibraryFolderCheck.cpp)
qt_target_qml_sources(pelorin_ui QML_FILES
    screens/access/LibraryAccessLayer.qml
    screens/access/LibraryAccessPage.qml)
