# The home screen and its shortcut buttons.
qt_target_qml_sources(pelorin_ui QML_FILES
    screens/home/HomeView.qml
    screens/home/ShortcutButton.qml)
