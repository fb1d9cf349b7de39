import QtQuick
import Pelorin

AppWindow {
    visible: true

    AppRoot {
        anchors.fill: parent
    }

    // The photo library's own alerts and access page, above every screen.
    LibraryAccessLayer {
        anchors.fill: parent
    }

    DeletionConfirmationDialog {}
}
