import QtQuick
import Pelorin

// The back button and the progress bar above every page; an empty square on the right keeps
// the bar centred.
Item {
    id: bar

    property real progress: 0
    property bool showsProgress: false
    property bool canGoBack: false
    signal back()

    implicitHeight: 44
    height: 44

    OnboardingBackButton {
        id: backButton
        objectName: "backButton"
        x: 8
        enabled: bar.canGoBack
        opacity: bar.canGoBack ? 1 : 0
        // Out of the accessibility tree too while hidden: a screen reader would still list it.
        Accessible.ignored: !bar.canGoBack
        onClicked: bar.back()
    }

    Item {
        id: track
        objectName: "progressTrack"
        x: 8 + 44 + 12
        width: Math.max(0, bar.width - 2 * (8 + 44 + 12))
        height: 4
        anchors.verticalCenter: parent.verticalCenter
        opacity: bar.showsProgress ? 1 : 0
        Accessible.ignored: true

        // A spring of response 0.6 s, damping fraction 0.9.
        property real shown: bar.progress
        Behavior on shown { NumberAnimation { duration: 600; easing.type: Easing.OutCubic } }

        Rectangle {
            anchors.fill: parent
            radius: 2
            color: AppPalette.ink(0.1, AppPalette.dark)
        }
        Rectangle {
            objectName: "progressFill"
            width: Math.max(track.shown * track.width, 4)
            height: 4
            radius: 2
            color: AppPalette.ink(1, AppPalette.dark)
        }
    }
}
