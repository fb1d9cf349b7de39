target_sources(pelorin_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AppIdentity.h
    ${CMAKE_CURRENT_LIST_DIR}/AppIdentity.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Preferences.h
    ${CMAKE_CURRENT_LIST_DIR}/Preferences.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PreferencesQml.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsManager.h
    ${CMAKE_CURRENT_LIST_DIR}/ReviewsHelper.h
    ${CMAKE_CURRENT_LIST_DIR}/ReviewsHelper.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PelorinApp.h
    ${CMAKE_CURRENT_LIST_DIR}/PelorinApp.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowDeletionPrompt.h
    ${CMAKE_CURRENT_LIST_DIR}/WindowDeletionPrompt.cpp)
qt_target_qml_sources(pelorin_core QML_FILES
    app/Main.qml
    app/AppRoot.qml
    app/DeletionConfirmationDialog.qml)
