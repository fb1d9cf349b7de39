import QtQuick
import Pelorin

// A screen presented over the current one. It slides up with rounded top corners (on a
// tablet: a centred card) and closes with a downward drag of its top edge, Escape or a
// click outside. Its content is built when it opens and released when it closes. Screen
// readers hear its `title`: by default the title its content shows (an AppNavigation's
// current screen).
PresentedLayer {
    id: sheet

    // Set by the presenter: `presented` drives the presentation, `dismissed` reports that the
    // user or the content closed it, so the presenter clears its state.
    property bool presented: false
    property Component content
    readonly property alias contentItem: contentArea
    signal dismissed()

    title: loader.item && loader.item.title !== undefined ? loader.item.title : ""

    readonly property bool compact: width < 700
    readonly property real topGap: compact ? 12 : 0
    property real slide: 0        // 0 below the window, 1 in place
    property real fade: 1
    property real dragOffset: 0

    closesOnPressOutside: true
    dimColor: Qt.rgba(0, 0, 0, SystemColors.dark ? 0.5 : 0.3)

    panel.width: compact ? sheet.width : Math.min(sheet.width - 80, 620)
    panel.height: compact ? sheet.height - topGap : Math.min(sheet.height - 120, 780)
    panel.x: (sheet.width - panel.width) / 2
    panel.y: {
        const rest = compact ? topGap : (sheet.height - panel.height) / 2
        return rest + (1 - slide) * (sheet.height - rest) + dragOffset
    }
    panel.opacity: fade

    onPresentedChanged: presented ? open() : close()
    Component.onCompleted: if (presented) open()
    onClosed: {
        dragOffset = 0
        if (presented)
            dismissed()
    }

    namesWindow: true

    // With reduced motion the sheet fades in place instead of sliding.
    enter: ParallelAnimation {
        NumberAnimation { target: sheet; property: "slide"; from: ReduceMotion.enabled ? 1 : 0; to: 1; duration: 350; easing.type: Easing.OutCubic }
        NumberAnimation { target: sheet; property: "fade"; from: ReduceMotion.enabled ? 0 : 1; to: 1; duration: 350 }
    }
    exit: ParallelAnimation {
        NumberAnimation { target: sheet; property: "slide"; to: ReduceMotion.enabled ? 1 : 0; duration: 250; easing.type: Easing.InCubic }
        NumberAnimation { target: sheet; property: "fade"; to: ReduceMotion.enabled ? 0 : 1; duration: 250 }
    }

    // The content's own background colour, painted here with the rounded corners.
    readonly property color fill: loader.item && loader.item.backgroundColor !== undefined
                                  ? loader.item.backgroundColor : SystemColors.background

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

    Item {
        id: contentArea
        anchors.fill: parent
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
                    if (sheet.dragOffset > Math.min(140, sheet.panel.height / 4))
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
            active: sheet.shown
            focus: true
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
