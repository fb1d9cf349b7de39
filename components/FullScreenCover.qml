import QtQuick
import Pelorin

// A screen presented over the whole window. A click outside cannot close it (there is no
// outside, and a cover holds work in progress that an accidental click must not throw away);
// Escape closes it unless its screen turns `dismissible` off while work runs. Screen readers
// hear its `title`: by default the title its content shows.
PresentedLayer {
    id: cover

    property bool presented: false
    property Component content
    property bool dismissible: true
    readonly property alias contentItem: loader
    signal dismissed()

    title: loader.item && loader.item.title !== undefined ? loader.item.title : ""

    property real slide: 0
    property real fade: 1

    opaque: true
    closesOnEscape: dismissible

    panel.width: cover.width
    panel.height: cover.height
    panel.y: (1 - slide) * cover.height
    panel.opacity: fade

    onPresentedChanged: presented ? open() : close()
    Component.onCompleted: if (presented) open()
    onClosed: if (presented) dismissed()

    namesWindow: true

    // With reduced motion the cover fades in place instead of sliding.
    enter: ParallelAnimation {
        NumberAnimation { target: cover; property: "slide"; from: ReduceMotion.enabled ? 1 : 0; to: 1; duration: 400; easing.type: Easing.OutCubic }
        NumberAnimation { target: cover; property: "fade"; from: ReduceMotion.enabled ? 0 : 1; to: 1; duration: 400 }
    }
    exit: ParallelAnimation {
        NumberAnimation { target: cover; property: "slide"; to: ReduceMotion.enabled ? 1 : 0; duration: 300; easing.type: Easing.InCubic }
        NumberAnimation { target: cover; property: "fade"; to: ReduceMotion.enabled ? 0 : 1; duration: 300 }
    }

    Rectangle {
        anchors.fill: parent
        color: SystemColors.background
    }

    Loader {
        id: loader
        anchors.fill: parent
        active: cover.shown
        focus: true
        sourceComponent: cover.content
        // Content that cannot be built would leave a blank cover with no way out: it closes,
        // once the opening that built it has finished.
        onStatusChanged: if (status === Loader.Error) Qt.callLater(cover.close)
    }
}
