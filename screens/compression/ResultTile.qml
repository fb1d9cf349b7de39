import QtQuick
import QtQuick.Templates as T
import Pelorin

// One photo of the results grid. Queued, it sits slightly shrunk with a white ring and badge;
// when its outcome arrives it grows a little and flashes; once the screen settles it returns to
// full size, and a compressed tile shows its saving and opens the comparison when pressed.
// The tile is this plain item, and the button inside it is hidden from assistive tools: a control
// puts back its own button role (over Accessible.role) when accessibility comes on, and a tile
// still waiting for its outcome must read as a picture, not as something to press.
Item {
    id: tile

    required property PhotoAsset asset
    // The outcome row (compressed, originalBytes, compressedBytes, …), or null while queued.
    property var outcome: null
    property bool settled: false
    property real entranceDelay: 0
    property bool reduceMotion: false
    // False while the screen is made ahead, hidden: the entrance waits until it is shown.
    property bool screenShown: true

    property bool selectedState: false
    property bool flash: false

    readonly property bool hasOutcome: outcome !== null && outcome !== undefined
    readonly property bool compressed: hasOutcome && outcome.compressed
    readonly property bool unchanged: hasOutcome && !outcome.compressed
    readonly property int tileState: !hasOutcome ? ResultFigures.Pending
                                                 : (compressed ? ResultFigures.Compressed : ResultFigures.Unchanged)
    readonly property bool tappable: settled && compressed
    readonly property real tileScale: ResultFigures.tileScale(settled, selectedState, hasOutcome, flash)
    readonly property alias pressed: button.pressed
    readonly property string accessibleName: ResultFigures.tileText(tileState, hasOutcome ? outcome.originalBytes : 0,
                                                                    hasOutcome ? outcome.compressedBytes : 0)

    // A click, Space, Enter or the accessibility press action; the grid acts only on a tappable tile.
    signal clicked()

    // What assistive tools meet: a button once the tile can be pressed, a picture before. Two
    // items, one in the tree at a time, because an item with a press handler offers the press
    // action whatever its role. The button one also takes the keyboard focus.
    Item {
        id: pressTarget
        objectName: "tileButton"
        anchors.fill: parent
        activeFocusOnTab: tile.tappable
        Accessible.role: Accessible.Button
        Accessible.name: tile.accessibleName
        Accessible.ignored: !tile.tappable
        Accessible.focusable: true
        Accessible.onPressAction: if (tile.tappable) tile.clicked()
        Keys.onReturnPressed: if (tile.tappable) tile.clicked()
        Keys.onEnterPressed: if (tile.tappable) tile.clicked()
        Keys.onSpacePressed: if (tile.tappable) tile.clicked()
    }
    Item {
        objectName: "tilePicture"
        anchors.fill: parent
        Accessible.role: Accessible.Graphic
        Accessible.name: tile.accessibleName
        Accessible.ignored: tile.tappable
    }

    T.AbstractButton {
        id: button
        anchors.fill: parent
        padding: 0
        focusPolicy: Qt.NoFocus
        Accessible.ignored: true
        onClicked: tile.clicked()

        HoverHandler { cursorShape: tile.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor }

        // The press effect, only on a tile that can be pressed.
        property real pressAmount: tile.tappable && button.pressed ? 1 : 0
        Behavior on pressAmount { NumberAnimation { duration: 250; easing.type: Easing.OutBack; easing.overshoot: 0.8 } }

        background: null
        contentItem: Item {
            // The software renderer draws a scaled rounded border as separate corner and edge
            // pieces, which part by a pixel at a queued tile's scale and let the picture show
            // through; drawn into one layer first, the tile is scaled whole. Only while scaled:
            // a layer costs a drawing and a copy of the tile, and the screen's first frame drew
            // one for every tile.
            layer.enabled: GraphicsInfo.api === GraphicsInfo.Software && scale !== 1
            layer.smooth: true
            opacity: 1 - 0.15 * button.pressAmount
            scale: (1 - 0.05 * button.pressAmount) * tile.tileScale
            Behavior on scale {
                enabled: !tile.reduceMotion
                SpringAnimation { spring: 5; damping: 0.35; epsilon: 0.002 }
            }

            // Clipped to a rounded square: the rounded mask is drawn as a border-radius rectangle
            // holding the picture through layer clipping would cost a texture per tile, so the
            // corners are covered with the background colour instead.
            Rectangle {
                id: base
                anchors.fill: parent
                radius: 12
                color: AppPalette.ink(0.06, AppPalette.dark)
                clip: true

                PhotoThumbnailImage {
                    objectName: "tileImage"
                    anchors.fill: parent
                    asset: tile.asset
                    requestSize: Qt.size(480, 480)
                }
                Rectangle {
                    anchors.fill: parent
                    color: "black"
                    opacity: tile.unchanged ? 0.5 : 0
                }
                Rectangle {
                    id: flashVeil
                    objectName: "flashVeil"
                    anchors.fill: parent
                    color: "white"
                    opacity: 0
                }
            }
            // Rounded corners over the square picture, in the screen's background colour.
            Rectangle {
                anchors.fill: parent
                anchors.margins: -6
                radius: 12 + 6
                color: "transparent"
                border.width: 6
                border.color: AppPalette.appBackground
            }

            Rectangle {
                objectName: "ring"
                anchors.fill: parent
                radius: 12
                color: "transparent"
                border.width: 2
                border.color: tile.compressed ? AppPalette.accent : (tile.unchanged ? Qt.rgba(1, 1, 1, 0.35) : "white")
                opacity: tile.selectedState && !tile.settled ? 1 : 0
                Behavior on opacity { enabled: !tile.reduceMotion; NumberAnimation { duration: 250 } }
            }

            // The badge: a check while queued or compressed, an equals sign when unchanged.
            Item {
                objectName: "badge"
                anchors { top: parent.top; right: parent.right; margins: 6 }
                width: 20
                height: 20
                scale: tile.selectedState ? 1 : 0.01
                Behavior on scale { enabled: !tile.reduceMotion; SpringAnimation { spring: 5; damping: 0.3; epsilon: 0.005 } }

                SoftShadow {
                    anchors.fill: parent
                    anchors.margins: -margin
                    color: Qt.rgba(0, 0, 0, 0.3)
                    radius: 3
                    offsetY: 1
                    cornerRadius: 10
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 10
                    color: tile.compressed ? AppPalette.accent : (tile.unchanged ? Qt.rgba(0.3, 0.3, 0.3, 1) : "white")
                }
                TintedIcon {
                    anchors.centerIn: parent
                    width: 10
                    height: 10
                    visible: !tile.unchanged
                    symbol: "checkmark"
                    color: tile.hasOutcome ? "white" : "black"
                }
                Column {
                    anchors.centerIn: parent
                    visible: tile.unchanged
                    spacing: 2
                    Rectangle { width: 8; height: 2; radius: 1; color: "white" }
                    Rectangle { width: 8; height: 2; radius: 1; color: "white" }
                }
            }

            // The saving, once settled.
            Item {
                objectName: "savingPill"
                anchors { left: parent.left; bottom: parent.bottom; margins: 6 }
                width: pillText.implicitWidth + 14
                height: 20
                readonly property bool shown: tile.settled && tile.compressed
                opacity: shown ? 1 : 0
                scale: shown ? 1 : 0.6
                transformOrigin: Item.BottomLeft
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: 250 } }
                Behavior on scale { enabled: !tile.reduceMotion; NumberAnimation { duration: 250; easing.type: Easing.OutBack } }

                SoftShadow {
                    anchors.fill: parent
                    anchors.margins: -margin
                    color: Qt.rgba(0, 0, 0, 0.3)
                    radius: 3
                    offsetY: 1
                    cornerRadius: 10
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 10
                    color: AppPalette.accent
                }
                Text {
                    id: pillText
                    anchors.centerIn: parent
                    text: tile.compressed ? ResultFigures.savingPill(tile.outcome.originalBytes, tile.outcome.compressedBytes) : ""
                    font: AppFont.of(12, Font.Bold)
                    color: "white"
                    Accessible.ignored: true   // the tile's name says it
                }
            }

            Rectangle {
                anchors.fill: parent
                anchors.margins: -3
                radius: 15
                color: "transparent"
                border.width: 2
                border.color: SystemColors.tint
                visible: pressTarget.activeFocus
            }
        }
    }

    // When the outcome arrives: a short white flash, on in 0.14 s and off in 0.3 s. The veil has
    // an animation for each way: one Behavior would still run the previous way's duration when
    // the flag changes.
    onHasOutcomeChanged: {
        if (!hasOutcome || reduceMotion)
            return
        flash = true
        flashOff.restart()
    }
    onFlashChanged: {
        flashIn.stop()
        flashOut.stop()
        if (flash)
            flashIn.start()
        else
            flashOut.start()
    }
    NumberAnimation { id: flashIn; target: flashVeil; property: "opacity"; to: 0.5; duration: 140; easing.type: Easing.OutQuad }
    NumberAnimation { id: flashOut; target: flashVeil; property: "opacity"; to: 0; duration: 300; easing.type: Easing.InQuad }
    Timer {
        id: flashOff
        interval: 140
        onTriggered: tile.flash = false
    }

    Timer {
        id: entrance
        interval: tile.entranceDelay * 1000
        onTriggered: tile.selectedState = true
    }

    function enter() {
        if (selectedState)
            return
        if (!hasOutcome && !settled && !reduceMotion)
            entrance.start()
        else
            selectedState = true
    }
    onScreenShownChanged: if (screenShown) enter()
    Component.onCompleted: if (screenShown) enter()
}
