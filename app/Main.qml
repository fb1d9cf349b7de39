import QtQuick
import Pelorin

// Shown by the application once it is placed where the user left it.
AppWindow {

    AppRoot {
        anchors.fill: parent
    }

    // The photo library's own alerts and access page, above every screen.
    LibraryAccessLayer {
        anchors.fill: parent
    }

    DeletionConfirmationDialog {}
}
