import QtQuick
import Pelorin

// The main call to action: a pink-to-purple capsule with a heavy white title.
PressableBase {
    id: control

    property string title

    text: title
    implicitWidth: 400
    implicitHeight: 60
    padding: 0
    focusRingRadius: height / 2

    background: Item {
        // A soft pink glow: stacked rings fade out over 8 points, standing in for a blur
        // that the software renderer cannot draw.
        Repeater {
            model: 8
            Rectangle {
                required property int index
                anchors.fill: parent
                anchors.margins: -(index + 1)
                radius: height / 2
                color: Qt.rgba(SystemColors.pink.r, SystemColors.pink.g, SystemColors.pink.b, 0.3 * 0.08)
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: SystemColors.pink }
                GradientStop { position: 1; color: SystemColors.purple }
            }
        }
        // Hover lightens the capsule, a press darkens it.
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: control.pressed ? "black" : "white"
            opacity: control.pressed ? 0.15 : control.hovered ? 0.12 : 0
        }
    }

    contentItem: Text {
        text: control.title
        font: AppFont.of(18, Font.ExtraBold)
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        leftPadding: 16
        rightPadding: 16
    }
}
