import QtQuick
import Pelorin

// An on/off switch: a 51 × 31 capsule whose knob slides right and whose track takes the tint.
// With a `text` it is a labelled row: the label leads, the capsule trails, and the whole row is
// the one control that screen readers see (a check box named by the label, checked or not).
PressableBase {
    id: control

    property color tint: SystemColors.green

    checkable: true
    padding: 0
    implicitWidth: leftPadding + rightPadding + (text.length > 0 ? label.implicitWidth + 8 : 0) + 51
    implicitHeight: topPadding + bottomPadding + Math.max(31, text.length > 0 ? label.implicitHeight : 0)
    focusRingRadius: 16

    contentItem: Item {
        Text {
            id: label
            visible: control.text.length > 0
            anchors { left: parent.left; right: capsule.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
            text: control.text
            font: AppFont.of(17)
            color: SystemColors.label
            wrapMode: Text.Wrap
        }

        Rectangle {
            id: capsule
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            width: 51
            height: 31
            radius: height / 2
            color: control.checked ? control.tint : SystemColors.switchTrack
            Behavior on color { ColorAnimation { duration: ReduceMotion.enabled ? 0 : 200 } }

            // Hover darkens the track a little.
            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: "black"
                opacity: control.hovered && !control.pressed ? 0.06 : 0
            }

            // The knob stretches while pressed, towards the side it will slide to.
            Rectangle {
                width: control.pressed ? 31 : 27
                height: 27
                radius: height / 2
                y: 2
                x: control.checked ? parent.width - width - 2 : 2
                color: "white"
                border.width: 0.5
                border.color: Qt.rgba(0, 0, 0, 0.04)
                Behavior on x { NumberAnimation { duration: ReduceMotion.enabled ? 0 : 200; easing.type: Easing.OutCubic } }
                Behavior on width { NumberAnimation { duration: ReduceMotion.enabled ? 0 : 150 } }
            }
        }
    }
}
