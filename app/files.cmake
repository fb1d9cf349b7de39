# The application: launch steps, the window's options and placement, the root screens, the deletion question
# in the window, the review prompting, and `screenshot`.
target_sources(pelorin_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PelorinApp.h
    ${CMAKE_CURRENT_LIST_DIR}/PelorinApp.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReviewsHelper.h
    ${CMAKE_CURRENT_LIST_DIR}/ReviewsHelper.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RunningWindow.h
    ${CMAKE_CURRENT_LIST_DIR}/RunningWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsManager.h
    ${CMAKE_CURRENT_LIST_DIR}/WindowDeletionPrompt.h
    ${CMAKE_CURRENT_LIST_DIR}/WindowDeletionPrompt.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowOptions.h
    ${CMAKE_CURRENT_LIST_DIR}/WindowOptions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowPlacement.h
    ${CMAKE_CURRENT_LIST_DIR}/WindowPlacement.cpp
    ${CMAKE_CURRENT_LIST_DIR}/screenshot/ComparisonScreenshotFixtures.h
    ${CMAKE_CURRENT_LIST_DIR}/screenshot/ComparisonScreenshotFixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/screenshot/CompressionScreenshotFixtures.h
    ${CMAKE_CURRENT_LIST_DIR}/screenshot/CompressionScreenshotFixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/screenshot/OnboardingScreenshotFixtures.h
    ${CMAKE_CURRENT_LIST_DIR}/screenshot/OnboardingScreenshotFixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/screenshot/PickerScreenshotFixtures.h
    ${CMAKE_CURRENT_LIST_DIR}/screenshot/PickerScreenshotFixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/screenshot/ScreenshotCommand.h
    ${CMAKE_CURRENT_LIST_DIR}/screenshot/ScreenshotCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/screenshot/ScreenshotScreens.h
    ${CMAKE_CURRENT_LIST_DIR}/screenshot/ScreenshotScreens.cpp)
qt_target_qml_sources(pelorin_ui QML_FILES
    app/Main.qml
    app/AppRoot.qml
    app/DeletionConfirmationDialog.qml
    app/screenshot/ScreenshotFrame.qml)
