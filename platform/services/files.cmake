# Desktop stand-ins for the platform services the screens use: appearance, motion, haptics,
# announcements, sharing, links, mail, the folder chooser and the review prompt.
target_sources(pelorin_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Announcements.h
    ${CMAKE_CURRENT_LIST_DIR}/Announcements.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Appearance.h
    ${CMAKE_CURRENT_LIST_DIR}/Appearance.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DesktopSettingsPortal.h
    ${CMAKE_CURRENT_LIST_DIR}/DesktopSettingsPortal.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FolderChooser.h
    ${CMAKE_CURRENT_LIST_DIR}/FolderChooser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FileSharing.h
    ${CMAKE_CURRENT_LIST_DIR}/FileSharing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GuiEnvironment.h
    ${CMAKE_CURRENT_LIST_DIR}/GuiEnvironment.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Haptics.h
    ${CMAKE_CURRENT_LIST_DIR}/Haptics.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MailComposer.h
    ${CMAKE_CURRENT_LIST_DIR}/MailComposer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReduceMotion.h
    ${CMAKE_CURRENT_LIST_DIR}/ReduceMotion.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReviewPrompt.h
    ${CMAKE_CURRENT_LIST_DIR}/ReviewPrompt.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReviewPromptHold.h
    ${CMAKE_CURRENT_LIST_DIR}/ReviewPromptHold.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SceneRenderer.h
    ${CMAKE_CURRENT_LIST_DIR}/SceneRenderer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UrlOpener.h
    ${CMAKE_CURRENT_LIST_DIR}/UrlOpener.cpp)
