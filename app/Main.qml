import QtQuick
import Pelorin

AppWindow {
    visible: true

    AppRoot {
        anchors.fill: parent
    }

    DeletionConfirmationDialog {}
}
