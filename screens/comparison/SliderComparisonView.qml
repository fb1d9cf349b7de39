import QtQuick
import QtQuick.Templates as T
import Pelorin

// Full screen, always dark: the original left of a vertical divider and the compressed file
// right of it, in the same place. Dragging moves the divider (or, zoomed in and away from the
// divider, pans); pinch and double tap zoom both pictures at once.
Rectangle {
    id: screen

    required property var photo
    property var original       // ImageFileInfo or undefined
    property var compressed
    signal closeRequested()
    // The cover showing this screen is named after it for screen readers.
    readonly property string title: qsTr("Compare Versions")
    // Whether the divider sweeps once to show it can be dragged, when the pictures are in.
    property bool hintsDivider: true
    property alias split: geometry.split

    readonly property alias geometry: geometry
    readonly property alias zoom: sharedZoom
    readonly property bool ready: originalPhoto.hasImage && compressedPhoto.hasImage
    // What the current drag does: undefined until decided, then true (divider) or false (pan).
    property var dragsDivider
    property point dragStartOffset
    property real pinchStart: -1

    readonly property color dimWhite: Qt.rgba(1, 1, 1, 0.6)
    readonly property color green: "#30d158"

    color: "black"

    PhotoZoomState { id: sharedZoom }

    SliderGeometry {
        id: geometry
        areaSize: Qt.size(area.width, area.height)
        imageSize: originalPhoto.imagePixelSize
        zoom: sharedZoom
    }

    function toggleZoom(point) {
        sharedZoom.toggle(point, geometry.fittedSize, geometry.areaSize)
    }

    // The hint: once both pictures are in, the divider sweeps left and back.
    onReadyChanged: if (ready && hintsDivider && !ReduceMotion.enabled) hint.start()
    SequentialAnimation {
        id: hint
        PauseAnimation { duration: 400 }
        NumberAnimation { target: geometry; property: "split"; to: 0.3; duration: 450; easing.type: Easing.InOutQuad }
        PauseAnimation { duration: 500 }
        // A spring of response 0.5 s and damping 0.7: a short overshoot.
        NumberAnimation { target: geometry; property: "split"; to: 0.5; duration: 700; easing.type: Easing.OutBack; easing.overshoot: 1.2 }
    }

    Column {
        anchors.fill: parent

        // The top bar.
        Item {
            width: parent.width
            height: 52

            Text {
                anchors.centerIn: parent
                text: qsTr("Compare Versions")
                font: AppFont.of(17, Font.DemiBold)
                color: "white"
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            RoundSymbolButton {
                objectName: "resetZoomButton"
                anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                symbol: "arrow.down.right.and.arrow.up.left"
                symbolColor: Qt.rgba(0.922, 0.922, 0.961, 0.6)
                fill: "#1c1c1e"
                Accessible.name: qsTr("Reset Zoom")
                opacity: sharedZoom.zoomedIn ? 1 : 0
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
                onClicked: sharedZoom.reset()
            }
            CloseButton {
                id: closeButton
                objectName: "closeButton"
                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                focusPolicy: Qt.StrongFocus
                Accessible.role: Accessible.Button
                Accessible.onPressAction: screen.closeRequested()
                Keys.onReturnPressed: screen.closeRequested()
                Keys.onEnterPressed: screen.closeRequested()
                onClicked: screen.closeRequested()
                // This screen is dark whatever the desktop's appearance.
                background: Rectangle {
                    radius: width / 2
                    color: "#1c1c1e"
                    border.width: closeButton.visualFocus ? 2 : 0
                    border.color: SystemColors.tint
                }
                contentItem: Item {
                    TintedIcon {
                        anchors.centerIn: parent
                        width: 14
                        height: 14
                        asset: "CloseIcon"
                        color: Qt.rgba(0.922, 0.922, 0.961, 0.6)
                    }
                }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
        }

        // The pictures.
        Item {
            id: area
            objectName: "comparisonArea"
            width: parent.width
            height: parent.height - 52 - bottom.height
            clip: true
            LayoutMirroring.enabled: false
            LayoutMirroring.childrenInherit: true
            activeFocusOnTab: true

            Accessible.role: Accessible.Slider
            Accessible.name: qsTr("Compare Versions")
            Accessible.description: ComparisonFigures.percentText(geometry.split)
            Accessible.focusable: true
            Accessible.onIncreaseAction: geometry.increment()
            Accessible.onDecreaseAction: geometry.decrement()
            // Qt's accessibility bridge reads an adjustable item's value and range from
            // properties of these names: the divider's place in whole percent.
            readonly property real value: Math.round(geometry.split * 100)
            readonly property real minimumValue: 0
            readonly property real maximumValue: 100
            readonly property real stepSize: 10

            Keys.onPressed: (event) => {
                if (event.key === Qt.Key_Right || event.key === Qt.Key_Up) {
                    hint.stop(); geometry.increment(); event.accepted = true
                } else if (event.key === Qt.Key_Left || event.key === Qt.Key_Down) {
                    hint.stop(); geometry.decrement(); event.accepted = true
                } else if (event.key === Qt.Key_Plus || event.key === Qt.Key_Equal) {
                    sharedZoom.zoomTo(sharedZoom.scale * 1.25, geometry.fittedSize, geometry.areaSize); event.accepted = true
                } else if (event.key === Qt.Key_Minus) {
                    sharedZoom.zoomTo(sharedZoom.scale / 1.25, geometry.fittedSize, geometry.areaSize); event.accepted = true
                } else if (event.key === Qt.Key_0) {
                    sharedZoom.reset(); event.accepted = true
                }
            }

            // Each picture fitted into the area, scaled around its centre and shifted. The
            // 1200-pixel decode is ready sooner and shows first; the 4096-pixel one starts as
            // soon as it is in and replaces it, so a zoom never waits for a sharper picture.
            component ZoomedPhoto: FilePhotoView {
                width: area.width
                height: area.height
                maxPixelSize: loadedMaxPixelSize > 0 || sharedZoom.zoomedIn ? 4096 : 1200
                scale: sharedZoom.scale
                x: sharedZoom.offsetX
                y: sharedZoom.offsetY
                visible: screen.ready
            }

            ZoomedPhoto {
                id: compressedPhoto
                objectName: "compressedPhoto"
                url: screen.photo.outputUrl
            }
            Item {
                objectName: "originalMask"
                width: geometry.dividerX
                height: area.height
                clip: true
                ZoomedPhoto {
                    id: originalPhoto
                    objectName: "originalPhoto"
                    url: screen.photo.originalUrl
                }
            }

            // The labels, at the top of the picture's shown height.
            Item {
                visible: screen.ready
                width: area.width
                height: geometry.shownHeight
                y: (area.height - height) / 2
                enabled: false
                SliderChip {
                    objectName: "originalChip"
                    x: 12
                    y: 12
                    text: qsTr("Original")
                    shown: geometry.showsOriginalLabel
                }
                SliderChip {
                    objectName: "compressedChip"
                    x: parent.width - width - 12
                    y: 12
                    text: qsTr("Compressed")
                    shown: geometry.showsCompressedLabel
                }
            }

            // The divider and its handle.
            Item {
                visible: screen.ready
                enabled: false
                Rectangle {
                    // A soft shadow on both sides of the bar.
                    x: geometry.dividerX - 2
                    y: (area.height - height) / 2
                    width: 4
                    height: geometry.shownHeight
                    color: Qt.rgba(0, 0, 0, 0.2)
                }
                Rectangle {
                    objectName: "divider"
                    x: geometry.dividerX - 1
                    y: (area.height - height) / 2
                    width: 2
                    height: geometry.shownHeight
                    color: "white"
                }
                Rectangle {
                    x: geometry.dividerX - 23
                    y: area.height / 2 - 22 + 2
                    width: 46
                    height: 46
                    radius: 23
                    color: Qt.rgba(0, 0, 0, 0.18)
                }
                Rectangle {
                    objectName: "handle"
                    x: geometry.dividerX - 22
                    y: area.height / 2 - 22
                    width: 44
                    height: 44
                    radius: 22
                    color: "white"
                    border.width: area.activeFocus && KeyboardFocus.shown ? 3 : 0
                    border.color: SystemColors.tint
                    TintedIcon {
                        anchors.centerIn: parent
                        width: 18
                        height: 18
                        symbol: "arrow.left.and.right"
                        color: "black"
                    }
                }
            }

            T.BusyIndicator {
                anchors.centerIn: parent
                running: !screen.ready
                visible: running
                width: 32
                height: 32
                contentItem: Item {
                    RotationAnimator on rotation {
                        running: !screen.ready
                        from: 0; to: 360; duration: 1000; loops: Animation.Infinite
                    }
                    Repeater {
                        model: 8
                        Rectangle {
                            required property int index
                            x: 16 - 1.5 + 11 * Math.sin(index * Math.PI / 4)
                            y: 16 - 4 - 11 * Math.cos(index * Math.PI / 4)
                            width: 3
                            height: 8
                            radius: 1.5
                            rotation: index * 45
                            color: "white"
                            opacity: 0.25 + 0.75 * index / 7
                        }
                    }
                }
            }

            DragHandler {
                id: drag
                target: null
                dragThreshold: 10
                onActiveChanged: {
                    if (active) {
                        hint.stop()
                        area.forceActiveFocus(Qt.MouseFocusReason)
                        screen.dragsDivider = geometry.dragMovesDivider(centroid.pressPosition.x)
                        screen.dragStartOffset = Qt.point(sharedZoom.offsetX, sharedZoom.offsetY)
                        if (screen.dragsDivider)
                            Haptics.play(Haptics.ImpactLight)
                    } else {
                        screen.dragsDivider = undefined
                    }
                }
                onCentroidChanged: {
                    if (!active || screen.dragsDivider === undefined)
                        return
                    if (screen.dragsDivider) {
                        // A second finger pinching must not drag the divider along.
                        if (screen.pinchStart < 0)
                            geometry.moveDivider(centroid.position.x)
                    } else {
                        sharedZoom.panTo(Qt.point(screen.dragStartOffset.x + translation.x, screen.dragStartOffset.y + translation.y),
                                         geometry.fittedSize, geometry.areaSize)
                    }
                }
            }
            PinchHandler {
                target: null
                onActiveChanged: screen.pinchStart = active ? sharedZoom.scale : -1
                onActiveScaleChanged: {
                    if (active && screen.pinchStart > 0)
                        sharedZoom.zoomTo(screen.pinchStart * activeScale, geometry.fittedSize, geometry.areaSize)
                }
            }
            TapHandler {
                onDoubleTapped: (eventPoint) => screen.toggleZoom(eventPoint.position)
            }
            WheelHandler {
                acceptedModifiers: Qt.ControlModifier
                onWheel: (event) => {
                    const steps = (event.angleDelta.y !== 0 ? event.angleDelta.y : event.pixelDelta.y) / 120
                    sharedZoom.zoomAround(sharedZoom.scale * Math.pow(1.25, steps), point.position,
                                          geometry.fittedSize, geometry.areaSize)
                }
            }
        }

        // The figures and the hint text.
        Column {
            id: bottom
            x: 20
            width: parent.width - 40
            topPadding: 12
            bottomPadding: 8
            spacing: 6

            Row {
                width: parent.width
                LayoutMirroring.enabled: false
                SliderStatBlock {
                    objectName: "originalStats"
                    width: parent.width / 2
                    label: qsTr("Original")
                    info: screen.original
                    valueColor: "white"
                }
                SliderStatBlock {
                    objectName: "compressedStats"
                    width: parent.width / 2
                    label: qsTr("Compressed")
                    info: screen.compressed
                    valueColor: screen.green
                    trailing: true
                }
            }
            ReadableText {
                width: parent.width
                text: qsTr("Drag the divider to compare. Pinch or double-tap to zoom in.")
                font: AppFont.of(13)
                color: screen.dimWhite
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
    }
}
