import QtQuick
import Pelorin

// The size of the compressed photos against the originals: an accent bar that, once its card
// has appeared, waits a quarter of a second and shrinks from the full width to the compressed
// fraction. Later changes of the fraction are drawn as they come; with reduce motion the bar
// is at its fraction from the start.
Item {
    id: bar

    property real fraction: 1
    // Whether the card holding the bar is on screen; the shrinking starts the first time it is.
    property bool appeared: false
    property bool reduceMotion: false
    // 0 while full width, 1 at the fraction.
    property real shown: 0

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
        width: parent.width * (1 - bar.shown * (1 - Math.max(0.02, Math.min(1, bar.fraction))))
    }

    SequentialAnimation {
        id: shrink
        PauseAnimation { duration: 250 }
        NumberAnimation { target: bar; property: "shown"; to: 1; duration: 900; easing.type: Easing.InOutQuad }
    }

    function show() {
        if (!appeared || shown > 0 || shrink.running)
            return
        if (reduceMotion)
            shown = 1
        else
            shrink.start()
    }
    onAppearedChanged: show()
    Component.onCompleted: show()
}
