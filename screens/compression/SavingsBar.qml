import QtQuick
import Pelorin

// The size of the compressed photos against the originals: an accent bar that shrinks from
// the full width to the compressed fraction a moment after it appears.
Item {
    id: bar

    property real fraction: 1
    property bool shown: false

    implicitHeight: 8
    height: 8
    LayoutMirroring.enabled: false
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: AppPalette.ink(0.1, AppPalette.dark)
    }
    Rectangle {
        objectName: "savingsFill"
        height: parent.height
        radius: 4
        color: AppPalette.accent
        width: parent.width * (bar.shown ? Math.max(0.02, Math.min(1, bar.fraction)) : 1)
        Behavior on width {
            SequentialAnimation {
                PauseAnimation { duration: 250 }
                NumberAnimation { duration: 900; easing.type: Easing.InOutQuad }
            }
        }
    }

    Component.onCompleted: shown = true
}
