import QtQuick
import QtQuick.Templates as T
import Pelorin

// A round button showing one symbol: the zoom reset and expand buttons of the picture cards.
// Reached with Tab, pressed with Space or Enter, and by assistive technology.
T.AbstractButton {
    id: control

    property string symbol
    property real symbolSize: 13
    property color symbolColor: "white"
    property color fill: Qt.rgba(0.11, 0.11, 0.12, 0.55)   // ultra-thin material, dark
    property real diameter: 32
    // The symbol blurred by this many points, within `blurRoom` points around it.
    property real symbolBlur: 0
    property real blurRoom: 0

    implicitWidth: diameter
    implicitHeight: diameter
    padding: 0
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.onPressAction: control.clicked()

    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    HoverHandler { cursorShape: Qt.PointingHandCursor }

    background: Rectangle {
        radius: width / 2
        color: control.fill
        opacity: control.pressed ? 0.6 : control.hovered ? 0.85 : 1
        border.width: control.visualFocus ? 2 : 0
        border.color: SystemColors.tint
    }

    contentItem: Item {
        TintedIcon {
            objectName: "symbol"
            anchors.centerIn: parent
            width: Math.round(control.symbolSize * 1.15) + 2 * control.blurRoom
            height: width
            blur: control.symbolBlur
            blurRoom: control.blurRoom
            symbol: control.symbol
            color: control.symbolColor
            opacity: control.pressed ? 0.6 : 1
        }
    }
}
