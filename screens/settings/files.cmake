# Settings (the keep-date switch, the library's folder), about, support mail and more-apps screens, and the store product loader.
target_sources(pelorin_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/StoreProductLoader.h
    ${CMAKE_CURRENT_LIST_DIR}/StoreProductLoader.cpp)
qt_target_qml_sources(pelorin_ui QML_FILES
    screens/settings/SettingsView.qml
    screens/settings/SettingsLinkRow.qml
    screens/settings/LibraryFolderRow.qml
    screens/settings/SystemSwitch.qml
    screens/settings/AboutView.qml
    screens/settings/SupportMailView.qml
    screens/settings/MoreAppsView.qml
    screens/settings/ProductRow.qml)
