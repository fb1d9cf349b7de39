import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Pelorin

// A screen presented over the current one. It slides up with rounded top corners (on a
// tablet: a centred card) and closes with a downward drag of its top edge, Escape or a
// click outside. Its content is built when it opens and released when it closes. A dialog
// (rather than a bare popup) so that screen readers hear its `title`: by default the title its
// content shows (an AppNavigation's current screen).
T.Dialog {
    id: sheet

    // Set by the presenter: `open` drives the presentation, `dismissed` reports that the user
    // or the content closed it, so the presenter clears its state.
    property bool presented: false
    property Component content
    signal dismissed()

    title: loader.item && loader.item.title !== undefined ? loader.item.title : ""

    readonly property bool compact: parent ? parent.width < 700 : true
    readonly property real topGap: compact ? 12 : 0
    property real slide: 0        // 0 below the window, 1 in place
    property real dragOffset: 0

    parent: Overlay.overlay
    modal: true
    dim: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: parent ? (compact ? parent.width : Math.min(parent.width - 80, 620)) : 0
    height: parent ? (compact ? parent.height - topGap : Math.min(parent.height - 120, 780)) : 0
    x: parent ? (parent.width - width) / 2 : 0
    y: {
        if (!parent)
            return 0
        const rest = compact ? topGap : (parent.height - height) / 2
        return rest + (1 - slide) * (parent.height - rest) + dragOffset
    }

    onPresentedChanged: presented ? open() : close()
    Component.onCompleted: if (presented) open()
    onClosed: {
        dragOffset = 0
        if (presented)
            dismissed()
    }

    // With reduced motion the sheet fades in place instead of sliding.
    DialogName { dialog: sheet }
    // Nothing is prompted over a screen while it slides in or out.
    ReviewPromptHold { active: sheet.enter.running || sheet.exit.running }
    // The window is named after the screen on top.
    onAboutToShow: WindowTitle.present(sheet)
    onAboutToHide: WindowTitle.dismiss(sheet)
    Component.onDestruction: WindowTitle.dismiss(sheet)

    enter: Transition {
        NumberAnimation { property: "slide"; from: ReduceMotion.enabled ? 1 : 0; to: 1; duration: 350; easing.type: Easing.OutCubic }
        NumberAnimation { property: "opacity"; from: ReduceMotion.enabled ? 0 : 1; to: 1; duration: 350 }
    }
    exit: Transition {
        NumberAnimation { property: "slide"; to: ReduceMotion.enabled ? 1 : 0; duration: 250; easing.type: Easing.InCubic }
        NumberAnimation { property: "opacity"; to: ReduceMotion.enabled ? 0 : 1; duration: 250 }
    }

    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, SystemColors.dark ? 0.5 : 0.3)
    }

    // The content's own background colour, painted here with the rounded corners.
    readonly property color fill: loader.item && loader.item.backgroundColor !== undefined
                                  ? loader.item.backgroundColor : SystemColors.background

    background: Item {
        Rectangle {
            anchors.fill: parent
            anchors.bottomMargin: sheet.compact ? -12 : 0   // square bottom corners off-screen
            radius: 12
            color: sheet.fill
            // In the dark the sheet and the screen below are both near black: an edge keeps
            // the sheet apart.
            border.width: SystemColors.dark ? 1 : 0
            border.color: SystemColors.separator
        }
    }

    contentItem: Item {
        clip: true

        // The grab area along the top edge: drag down to close. Below the content, so the
        // content's own buttons there (a bar's "Done") take their clicks; a drag on the
        // bar's empty parts still reaches it.
        Item {
            objectName: "sheetGrabber"
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 24

            DragHandler {
                id: drag
                target: null
                xAxis.enabled: false
                onTranslationChanged: sheet.dragOffset = Math.max(0, translation.y)
                onActiveChanged: {
                    if (active)
                        return
                    if (sheet.dragOffset > Math.min(140, sheet.height / 4))
                        sheet.close()
                    else
                        settle.start()
                }
            }
            NumberAnimation {
                id: settle
                target: sheet
                property: "dragOffset"
                to: 0
                duration: 200
                easing.type: Easing.OutCubic
            }
        }

        Loader {
            id: loader
            anchors.fill: parent
            active: sheet.visible
            sourceComponent: sheet.content
            // The sheet paints the content's background itself, with its rounded corners.
            onLoaded: if ("drawsBackground" in item) item.drawsBackground = false
        }

        // The grabber's mark, drawn over the content.
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 5
            width: 36
            height: 5
            radius: 2.5
            color: SystemColors.tertiaryLabel
        }
    }
}
