qt_target_qml_sources(pelorin_core QML_FILES
    screens/home/HomeView.qml
    screens/home/ShortcutButton.qml)
