import QtQuick
import Pelorin

// A small round close button.
PressableBase {
    id: control

    implicitWidth: 32
    implicitHeight: 32
    padding: 0
    text: qsTr("Close")
    focusRingRadius: 16

    background: Rectangle {
        radius: width / 2
        color: SystemColors.secondaryBackground

        // Hover and press darken the disc a little.
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: SystemColors.label
            opacity: control.pressed ? 0.15 : control.hovered ? 0.07 : 0
        }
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
