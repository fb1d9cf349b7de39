import QtQuick
import Pelorin

// A version's name on the slider's pictures, on a translucent capsule; it fades out when the
// divider leaves it no room.
Rectangle {
    id: chip

    property string text
    property bool shown: true

    height: 26
    width: label.implicitWidth + 20
    radius: 13
    color: Qt.rgba(0.11, 0.11, 0.12, 0.55)
    opacity: shown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }

    Text {
        id: label
        anchors.centerIn: parent
        text: chip.text
        font: AppFont.of(13, Font.DemiBold)
        color: "white"
    }
}
