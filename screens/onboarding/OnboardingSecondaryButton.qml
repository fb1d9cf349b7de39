import QtQuick
import QtQuick.Templates as T
import Pelorin

// A quiet text button under the primary one ("Not Now").
T.AbstractButton {
    id: control

    property string title
    signal activated()

    implicitHeight: 44
    height: 44
    focusPolicy: Qt.StrongFocus
    text: title

    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: if (control.enabled) control.activated()
    Keys.onReturnPressed: if (control.enabled) control.activated()
    Keys.onEnterPressed: if (control.enabled) control.activated()
    onClicked: activated()

    HoverHandler { cursorShape: control.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor }

    contentItem: Text {
        text: control.title
        font: { const f = AppFont.of(15, Font.Medium); f.underline = control.hovered && control.enabled; return f }
        color: AppPalette.ink(control.pressed ? 0.4 : 0.58, AppPalette.dark)
        opacity: control.enabled ? 1 : 0.5
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        color: "transparent"
        radius: 8
        border.width: control.visualFocus ? 2 : 0
        border.color: AppPalette.accent
    }
}
