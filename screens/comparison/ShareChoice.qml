import QtQuick
import QtQuick.Templates as T
import Pelorin

// One row of the share sheet: a symbol and what it does.
T.AbstractButton {
    id: control

    property string symbol

    implicitHeight: 50
    padding: 0
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: control.clicked()
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    HoverHandler { cursorShape: Qt.PointingHandCursor }

    background: Rectangle {
        radius: 10
        color: control.pressed ? SystemColors.separator
             : control.hovered ? Qt.rgba(0.463, 0.463, 0.502, 0.16) : SystemColors.secondaryGroupedBackground
        border.width: control.visualFocus ? 2 : 0
        border.color: SystemColors.tint
    }

    contentItem: Item {
        Row {
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            spacing: 14
            TintedIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                symbol: control.symbol
                color: SystemColors.tint
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                font: AppFont.of(17)
                color: SystemColors.label
            }
        }
    }
}
