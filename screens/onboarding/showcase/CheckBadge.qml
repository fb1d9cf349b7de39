import QtQuick
import Pelorin

// The round tick on a selected photo: white with a black check, and the accent colour with a
// white check once the photo is done.
Item {
    id: badge

    property bool done: false
    property color accent: AppPalette.accent

    width: 20
    height: 20

    SoftShadow {
        anchors.fill: parent
        anchors.margins: -margin
        radius: 3
        offsetY: 1
        cornerRadius: 10
        color: Qt.rgba(0, 0, 0, 0.3)
    }
    Rectangle {
        anchors.fill: parent
        radius: 10
        color: badge.done ? badge.accent : "white"
    }
    TintedIcon {
        anchors.centerIn: parent
        width: 11
        height: 11
        symbol: "checkmark"
        color: badge.done ? "white" : "black"
    }
}
