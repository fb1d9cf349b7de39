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
    onVersionChanged: {
        swap.restart()
        sizeDrop.restart()
    }
    SequentialAnimation {
        id: swap
        PropertyAction { target: screen; property: "shareSwapping"; value: true }
        PauseAnimation { duration: 120 }
        PropertyAction { target: screen; property: "shareSwapping"; value: false }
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

    property Component principalToolbar: Component {
        VersionPicker {
            objectName: "versionPicker"
            width: 240
            current: screen.version
            onPicked: (version) => screen.version = version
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
            contentItem.opacity: screen.shareSwapping ? 0 : 1
            contentItem.scale: screen.shareSwapping ? (ReduceMotion.enabled ? 1 : 0.4) : 1
            Behavior on contentItem.opacity {
                NumberAnimation { duration: screen.shareSwapping ? 120 : (ReduceMotion.enabled ? 200 : 450)
                                  easing.type: screen.shareSwapping ? Easing.InQuad : Easing.OutCubic }
            }
            Behavior on contentItem.scale {
                // Back with a springy overshoot (response 0.35 s, damping 0.55).
                NumberAnimation { duration: screen.shareSwapping ? 120 : 450
                                  easing.type: screen.shareSwapping ? Easing.InQuad : Easing.OutBack
                                  easing.overshoot: 2.2 }
            }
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
        Text {
            id: size
            objectName: "versionSize"
            anchors.horizontalCenter: parent.horizontalCenter
            text: ByteCount.file(screen.version === PhotoVersion.Original ? screen.photo.originalBytes : screen.photo.compressedBytes)
            font: AppFont.of(34, Font.ExtraBold)
            color: screen.version === PhotoVersion.Original ? SystemColors.label : SystemColors.green
            Behavior on color { ColorAnimation { duration: 350; easing.type: Easing.OutCubic } }
            // A springy little drop on each switch.
            transform: Translate { id: sizeShift }
        }
    }
    SequentialAnimation {
        id: sizeDrop
        NumberAnimation { target: sizeShift; property: "y"; to: ReduceMotion.enabled ? 0 : -6; duration: 80 }
        NumberAnimation { target: sizeShift; property: "y"; to: 0; duration: 350; easing.type: Easing.OutBack }
    }

    ShareSheet {
        objectName: "shareSheet"
        presented: screen.sharing !== undefined
        file: screen.sharing === PhotoVersion.Original ? screen.photo.originalUrl : screen.photo.outputUrl
        onDismissed: screen.sharing = undefined
    }
}
