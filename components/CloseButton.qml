import QtQuick
import QtQuick.Templates as T
import Pelorin

// A small round close button.
T.AbstractButton {
    id: control

    implicitWidth: 32
    implicitHeight: 32
    padding: 0
    Accessible.name: qsTr("Close")

    background: Rectangle {
        radius: width / 2
        color: SystemColors.secondaryBackground
    }

    contentItem: Item {
        TintedIcon {
            anchors.centerIn: parent
            width: 14
            height: 14
            asset: "CloseIcon"
            color: SystemColors.secondaryLabel
        }
    }
}
