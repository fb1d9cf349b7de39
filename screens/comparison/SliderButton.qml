import QtQuick
import QtQuick.Templates as T
import Pelorin

// "Compare with Slider": a pink-to-purple capsule; only its own drawing shows presses.
T.AbstractButton {
    id: control

    implicitHeight: 56
    padding: 0
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    text: qsTr("Compare with Slider")
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: control.clicked()
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    HoverHandler { cursorShape: Qt.PointingHandCursor }

    background: Item {
        // A soft pink glow in stacked rings, for renderers without blur.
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
            opacity: control.pressed ? 0.8 : control.hovered ? 0.93 : 1
            border.width: control.visualFocus ? 2 : 0
            border.color: "white"
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: SystemColors.pink }
                GradientStop { position: 1; color: SystemColors.purple }
            }
        }
    }

    contentItem: Item {
        Row {
            anchors.centerIn: parent
            spacing: 10
            TintedIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 21
                height: 21
                symbol: "square.split.2x1"
                color: "white"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                font: AppFont.of(18, Font.ExtraBold)
                color: "white"
            }
        }
    }
}
