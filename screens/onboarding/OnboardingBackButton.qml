import QtQuick
import QtQuick.Templates as T
import Pelorin

// The chevron that goes back one page; its whole 44 × 44 square takes the click.
T.AbstractButton {
    id: control

    width: 44
    height: 44
    focusPolicy: Qt.StrongFocus
    text: qsTr("Back")

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: if (control.enabled) control.clicked()
    Keys.onReturnPressed: if (control.enabled) control.clicked()
    Keys.onEnterPressed: if (control.enabled) control.clicked()

    HoverHandler { cursorShape: Qt.PointingHandCursor }

    background: Rectangle {
        radius: 22
        color: AppPalette.ink(control.pressed ? 0.12 : control.hovered ? 0.06 : 0, AppPalette.dark)
        border.width: control.visualFocus ? 2 : 0
        border.color: AppPalette.accent
    }
    contentItem: Item {
        TintedIcon {
            anchors.centerIn: parent
            width: 20
            height: 20
            symbol: "chevron.backward"
            color: AppPalette.ink(1, AppPalette.dark)
        }
    }
}
