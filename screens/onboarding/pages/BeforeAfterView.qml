import QtQuick
import Pelorin

// The user's photo with a divider: the original on the left, the compressed copy on the right.
// The divider follows a drag, the arrow keys and the accessibility adjust actions; once per
// appearance it nudges left and back to show that it moves.
Item {
    id: view

    property var demo
    property real split: 0.5

    // Qt's accessibility bridge reads an adjustable item's value and range from properties of
    // these names; in whole percent, as the description speaks it.
    readonly property real value: Math.round(split * 100)
    readonly property real minimumValue: Math.round(OnboardingLayout.minSplit * 100)
    readonly property real maximumValue: Math.round(OnboardingLayout.maxSplit * 100)
    readonly property real stepSize: 10

    readonly property real aspect: OnboardingLayout.comparerAspect(original.imageSize.width, original.imageSize.height)
    readonly property real maxWidth: OnboardingLayout.comparerMaxWidth(aspect)
    readonly property real frameWidth: Math.min(width, maxWidth)
    readonly property real splitX: frame.width * split

    implicitHeight: frame.height
    height: frame.height

    activeFocusOnTab: true
    Accessible.role: Accessible.Slider
    Accessible.name: qsTr("See it on your own photo")
    Accessible.description: Showcase.percent(split)
    Accessible.focusable: true
    Accessible.onIncreaseAction: view.adjust(0.1)
    Accessible.onDecreaseAction: view.adjust(-0.1)
    Keys.onLeftPressed: view.adjust(-0.1)
    Keys.onRightPressed: view.adjust(0.1)

    function adjust(delta) {
        hint.stop()
        view.split = OnboardingLayout.clampSplit(view.split + delta)
    }

    SequentialAnimation {
        id: hint
        PauseAnimation { duration: 600 }
        NumberAnimation { target: view; property: "split"; to: 0.32; duration: 450; easing.type: Easing.InOutQuad }
        PauseAnimation { duration: 500 }
        // A spring of response 0.5 s, damping fraction 0.7.
        NumberAnimation { target: view; property: "split"; to: 0.5; duration: 650; easing.type: Easing.OutBack; easing.overshoot: 1.2 }
    }
    Component.onCompleted: if (!ReduceMotion.enabled) hint.start()

    Item {
        id: frame
        objectName: "comparerFrame"
        width: view.frameWidth
        height: width / view.aspect
        anchors.horizontalCenter: parent.horizontalCenter
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        BackSwipeExclusion.enabled: true
        // Everything, the handle included, stays inside the frame; the line also inside its
        // rounded corners.
        clip: true

        FilledImage {
            id: original
            anchors.fill: parent
            image: view.demo.original
            cornerRadius: 24
        }
        Item {
            x: view.splitX
            width: Math.max(frame.width - view.splitX, 0)
            height: frame.height
            clip: true
            FilledImage {
                x: -parent.x
                width: frame.width
                height: frame.height
                image: view.demo.compressed
                cornerRadius: 24
            }
        }

        component Label: Rectangle {
            property alias text: label.text
            property bool shown: true
            height: 26
            width: label.implicitWidth + 20
            radius: 13
            color: Qt.rgba(0.08, 0.08, 0.1, 0.55)
            opacity: shown ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
            Text {
                id: label
                anchors.centerIn: parent
                font: AppFont.of(13, Font.DemiBold)
                color: "white"
            }
        }
        Label {
            objectName: "originalLabel"
            x: 12
            y: 12
            text: qsTr("Original")
            shown: OnboardingLayout.showsOriginalLabel(view.split)
        }
        Label {
            objectName: "compressedLabel"
            x: frame.width - width - 12
            y: 12
            text: qsTr("Compressed")
            shown: OnboardingLayout.showsCompressedLabel(view.split)
        }

        Rectangle {
            objectName: "divider"
            readonly property real inset: OnboardingLayout.cornerInset(x, x + width, frame.width, 24)
            x: view.splitX - 1
            y: inset
            width: 2
            height: Math.max(0, frame.height - 2 * inset)
            color: "white"
        }
        Item {
            objectName: "handle"
            x: view.splitX - 20
            y: frame.height / 2 - 20
            width: 40
            height: 40
            SoftShadow {
                anchors.fill: parent
                anchors.margins: -margin
                radius: 8
                offsetY: 2
                cornerRadius: 20
                color: Qt.rgba(0, 0, 0, 0.35)
            }
            Rectangle {
                anchors.fill: parent
                radius: 20
                color: "white"
                border.width: view.activeFocus && KeyboardFocus.shown ? 2 : 0
                border.color: AppPalette.accent
            }
            TintedIcon {
                anchors.centerIn: parent
                width: 16
                height: 16
                symbol: "arrow.left.and.right"
                color: "black"
            }
        }

        // The outline, drawn inside the edge.
        Rectangle {
            anchors.fill: parent
            radius: 24
            color: "transparent"
            border.width: 1
            border.color: AppPalette.ink(0.09, AppPalette.dark)
        }

        MouseArea {
            objectName: "splitArea"
            anchors.fill: parent
            // The divider is dragged both ways; the page behind must not take the drag over.
            preventStealing: true
            cursorShape: Qt.SizeHorCursor
            function follow(x) {
                view.split = OnboardingLayout.clampSplit(x / Math.max(frame.width, 1))
            }
            onPressed: mouse => { hint.stop(); follow(mouse.x) }
            onPositionChanged: mouse => follow(mouse.x)
        }
    }
}
