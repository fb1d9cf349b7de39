import QtQuick
import Pelorin

// One row of the share sheet, as wide as the sheet: a symbol and what it does.
PressableBase {
    id: control

    property string symbol

    width: parent ? parent.width : implicitWidth
    implicitHeight: 50
    padding: 0
    focusRingRadius: 10
    focusRingOutset: -2

    background: Rectangle {
        radius: 10
        color: control.pressed ? SystemColors.separator
             : control.hovered ? Qt.rgba(0.463, 0.463, 0.502, 0.16) : SystemColors.secondaryGroupedBackground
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
                Accessible.ignored: true
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                font: AppFont.of(17)
                color: SystemColors.label
                Accessible.ignored: true
            }
        }
    }
}
