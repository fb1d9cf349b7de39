import QtQuick
import QtQuick.Templates as T
import Pelorin

// One version of the photo large, with zoom, a switch between the two versions and a share
// button for the file shown. Both versions are decoded at once and stacked, so switching
// never waits; one zoom applies to whichever is visible.
Item {
    id: screen

    required property var photo
    property int version: PhotoVersion.Compressed
    signal closeRequested()

    readonly property string navigationTitle: ""
    // No title shows (the version switch takes its place); the sheet is named after the version.
    readonly property string accessibleTitle: versionName
    readonly property bool largeTitle: false
    readonly property color navigationBackground: SystemColors.background
    readonly property alias zoom: sharedZoom
    // The version in the open share sheet, or undefined.
    property var sharing
    property bool shareSwapping: false
    // The share icon's look during its swap.
    property real shareOpacity: 1
    property real shareScale: 1
    property real shareBlur: 0

    readonly property url shownFile: version === PhotoVersion.Original ? photo.originalUrl : photo.outputUrl
    readonly property string versionName: version === PhotoVersion.Original ? qsTr("Original Version") : qsTr("Compressed Version")

    function share() {
        sharing = version
    }

    PhotoZoomState { id: sharedZoom }

    ImageFileInfoPair {
        id: originalInfo
        originalUrl: screen.photo.originalUrl
        Component.onCompleted: load()
    }

    // Each switch makes the share icon shrink away and spring back: the share target changed.
    onVersionChanged: swap.restart()
    // The share icon shrinks, blurs and fades out over an ease-in of 0.12 s, then springs back
    // (response 0.35 s, damping 0.55: a clear overshoot); with reduce motion it only fades,
    // back in over an ease-out of 0.2 s.
    SequentialAnimation {
        id: swap
        PropertyAction { target: screen; property: "shareSwapping"; value: true }
        ParallelAnimation {
            NumberAnimation { target: screen; property: "shareOpacity"; to: 0; duration: 120; easing.type: Easing.InQuad }
            NumberAnimation { target: screen; property: "shareScale"; to: ReduceMotion.enabled ? 1 : 0.4; duration: 120; easing.type: Easing.InQuad }
            NumberAnimation { target: screen; property: "shareBlur"; to: ReduceMotion.enabled ? 0 : 3; duration: 120; easing.type: Easing.InQuad }
        }
        PropertyAction { target: screen; property: "shareSwapping"; value: false }
        ParallelAnimation {
            NumberAnimation { target: screen; property: "shareOpacity"; to: 1; duration: ReduceMotion.enabled ? 200 : 300; easing.type: Easing.OutCubic }
            NumberAnimation {
                target: screen; property: "shareScale"; to: 1; duration: ReduceMotion.enabled ? 200 : 450
                easing.type: ReduceMotion.enabled ? Easing.OutCubic : Easing.OutBack; easing.overshoot: 2.2
            }
            NumberAnimation { target: screen; property: "shareBlur"; to: 0; duration: 300; easing.type: Easing.OutCubic }
        }
    }

    property Component leadingToolbar: Component {
        RoundSymbolButton {
            objectName: "closeButton"
            diameter: 36
            symbol: "xmark"
            symbolSize: 17
            symbolColor: SystemColors.tint
            fill: "transparent"
            Accessible.name: qsTr("Close")
            onClicked: screen.closeRequested()
        }
    }

    // The switch sits a little low in the bar, clear of the grabber along the sheet's top edge.
    property Component principalToolbar: Component {
        Item {
            width: 240
            height: 44
            VersionPicker {
                objectName: "versionPicker"
                y: 11
                width: parent.width
                height: 30
                current: screen.version
                onPicked: (version) => screen.version = version
            }
        }
    }

    property Component trailingToolbar: Component {
        RoundSymbolButton {
            id: shareButton
            objectName: "shareButton"
            diameter: 36
            symbol: "square.and.arrow.up"
            symbolSize: 17
            symbolColor: SystemColors.tint
            fill: "transparent"
            Accessible.name: qsTr("Share") + ", " + screen.versionName
            onClicked: screen.share()
            contentItem.opacity: screen.shareOpacity
            contentItem.scale: screen.shareScale
            symbolBlur: screen.shareBlur
            blurRoom: 6
        }
    }

    Zoomable {
        id: picture
        objectName: "picture"
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: info.top }
        zoom: sharedZoom
        imageSize: originalInfo.original === undefined ? undefined : originalInfo.original.pixelSize
        Accessible.name: screen.version === PhotoVersion.Original ? qsTr("Original") : qsTr("Compressed")

        FilePhotoView {
            objectName: "originalPhoto"
            anchors.fill: parent
            url: screen.photo.originalUrl
            maxPixelSize: 4096
            opacity: screen.version === PhotoVersion.Original ? 1 : 0
        }
        FilePhotoView {
            objectName: "compressedPhoto"
            anchors.fill: parent
            url: screen.photo.outputUrl
            maxPixelSize: 4096
            opacity: screen.version === PhotoVersion.Compressed ? 1 : 0
        }
    }

    RoundSymbolButton {
        objectName: "resetZoomButton"
        anchors { right: picture.right; bottom: picture.bottom; margins: 16 }
        diameter: 44
        symbolSize: 15
        symbol: "arrow.down.right.and.arrow.up.left"
        Accessible.name: qsTr("Reset Zoom")
        opacity: sharedZoom.zoomedIn ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
        onClicked: sharedZoom.reset()
    }

    // The version's name and size; one element for assistive technology.
    Column {
        id: info
        objectName: "versionInfo"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        topPadding: 12
        bottomPadding: 8
        spacing: 2
        Accessible.role: Accessible.StaticText
        Accessible.name: label.text + " " + size.text

        Text {
            id: label
            objectName: "versionLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            text: screen.version === PhotoVersion.Original ? qsTr("Original") : qsTr("Compressed")
            font: AppFont.of(14, Font.DemiBold)
            color: SystemColors.secondaryLabel
        }
        // The size rolls to the new version's: the old figure moves up and out as the new one
        // comes up from below (only a cross-fade with reduce motion), in a spring of response
        // 0.35 s and damping 0.8, about an ease-out with a trace of overshoot.
        Item {
            objectName: "versionSizeArea"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.max(size.implicitWidth, leavingSize.implicitWidth)
            height: size.implicitHeight
            clip: true

            Text {
                id: leavingSize
                objectName: "leavingSize"
                anchors.horizontalCenter: parent.horizontalCenter
                font: size.font
                opacity: 0
                transform: Translate { id: leavingShift }
            }
            Text {
                id: size
                objectName: "versionSize"
                anchors.horizontalCenter: parent.horizontalCenter
                text: ByteCount.file(screen.version === PhotoVersion.Original ? screen.photo.originalBytes : screen.photo.compressedBytes)
                font: AppFont.of(34, Font.ExtraBold)
                color: screen.version === PhotoVersion.Original ? SystemColors.label : SystemColors.green
                Behavior on color { ColorAnimation { duration: 350; easing.type: Easing.OutCubic } }
                transform: Translate { id: sizeShift }
            }
            TextHandOver { target: size; leaving: leavingSize; change: roll }
        }
    }
    ParallelAnimation {
        id: roll
        readonly property real distance: ReduceMotion.enabled ? 0 : size.implicitHeight * 0.6
        NumberAnimation { target: sizeShift; property: "y"; from: roll.distance; to: 0; duration: 350; easing.type: Easing.OutBack; easing.overshoot: 0.6 }
        NumberAnimation { target: size; property: "opacity"; from: 0; to: 1; duration: 250; easing.type: Easing.OutCubic }
        NumberAnimation { target: leavingShift; property: "y"; from: 0; to: -roll.distance; duration: 350; easing.type: Easing.OutCubic }
        NumberAnimation { target: leavingSize; property: "opacity"; from: 1; to: 0; duration: 200; easing.type: Easing.OutCubic }
    }

    ShareSheet {
        objectName: "shareSheet"
        presented: screen.sharing !== undefined
        file: screen.sharing === PhotoVersion.Original ? screen.photo.originalUrl : screen.photo.outputUrl
        onDismissed: screen.sharing = undefined
    }
}
