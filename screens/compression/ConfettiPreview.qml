import QtQuick
import Pelorin

// The confetti alone over the results background, stopped at one moment (screenshots).
Item {
    id: preview

    property real time: 0

    Rectangle {
        anchors.fill: parent
        color: AppPalette.appBackground
    }
    ConfettiView {
        objectName: "confetti"
        anchors.fill: parent
        fixedTime: preview.time
    }
}
