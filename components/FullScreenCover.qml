import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Pelorin

// A screen presented over the whole window. A click outside cannot close it (there is no
// outside, and a cover holds work in progress that an accidental click must not throw away);
// Escape closes it unless its screen turns `dismissible` off while work runs. A dialog so that
// screen readers hear its `title`: by default the title its content shows.
T.Dialog {
    id: cover

    property bool presented: false
    property Component content
    property bool dismissible: true
    signal dismissed()

    title: loader.item && loader.item.title !== undefined ? loader.item.title : ""

    property real slide: 0

    parent: Overlay.overlay
    modal: true
    dim: false
    focus: true
    padding: 0
    closePolicy: dismissible ? Popup.CloseOnEscape : Popup.NoAutoClose
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    x: 0
    y: parent ? (1 - slide) * parent.height : 0

    onPresentedChanged: presented ? open() : close()
    Component.onCompleted: if (presented) open()
    onClosed: if (presented) dismissed()

    // With reduced motion the sheet fades in place instead of sliding.
    DialogName { dialog: cover }
    // Nothing is prompted over a screen while it slides in or out.
    ReviewPromptHold { active: cover.enter.running || cover.exit.running }
    // The window is named after the screen on top.
    onAboutToShow: WindowTitle.present(cover)
    onAboutToHide: WindowTitle.dismiss(cover)
    Component.onDestruction: WindowTitle.dismiss(cover)

    enter: Transition {
        NumberAnimation { property: "slide"; from: ReduceMotion.enabled ? 1 : 0; to: 1; duration: 400; easing.type: Easing.OutCubic }
        NumberAnimation { property: "opacity"; from: ReduceMotion.enabled ? 0 : 1; to: 1; duration: 400 }
    }
    exit: Transition {
        NumberAnimation { property: "slide"; to: ReduceMotion.enabled ? 1 : 0; duration: 300; easing.type: Easing.InCubic }
        NumberAnimation { property: "opacity"; to: ReduceMotion.enabled ? 0 : 1; duration: 300 }
    }

    background: Rectangle { color: SystemColors.background }

    contentItem: Loader {
        id: loader
        active: cover.visible
        sourceComponent: cover.content
        // Content that cannot be built would leave a blank cover with no way out: it closes,
        // once the opening that built it has finished.
        onStatusChanged: if (status === Loader.Error) Qt.callLater(cover.close)
    }
}
