import QtQuick
import QtQuick.Controls
import Pelorin

// Compares one compressed photo with its original: both sizes and the saving, then the two
// pictures one above the other, zooming and panning together. Opens the slider comparison
// full screen and either version alone in the viewer.
//
// `photo` is a row of the compression model's results (originalUrl, outputUrl, originalBytes,
// compressedBytes), as the results list's delegates and get() give it.
Flickable {
    id: screen

    required property var photo

    readonly property string navigationTitle: qsTr("Compare Versions")
    readonly property bool largeTitle: true
    readonly property color navigationBackground: Appearance.dark ? SystemColors.background : SystemColors.groupedBackground

    // The version open in the viewer, or undefined.
    property var viewer
    property bool showsSlider: false
    readonly property alias original: infos.original
    readonly property alias compressed: infos.compressed
    readonly property var fraction: ComparisonFigures.fraction(original, compressed)
    readonly property alias zoom: sharedZoom
    // Under the slider nothing of this screen is drawn. Its pictures are kept, though: let go,
    // they were blank under the rising cover and for a moment after it had gone.
    readonly property bool covered: showsSlider && sliderCover.opened

    contentWidth: width
    contentHeight: column.implicitHeight + 8 + 24
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

    PhotoZoomState { id: sharedZoom }

    ImageFileInfoPair {
        id: infos
        originalUrl: screen.photo.originalUrl
        outputUrl: screen.photo.outputUrl
        Component.onCompleted: load()
    }

    Column {
        id: column
        visible: !screen.covered
        x: (screen.width - width) / 2
        y: 8
        width: Math.min(550, screen.width - 32)
        spacing: 20

        // The summary: one element for assistive technology.
        Rectangle {
            id: summary
            objectName: "summary"
            width: parent.width
            height: summaryColumn.implicitHeight + 32
            radius: 16
            color: SystemColors.secondaryGroupedBackground
            Accessible.role: Accessible.StaticText
            Accessible.name: [qsTr("Original"), ComparisonFigures.sizeText(screen.original), ComparisonFigures.pixelText(screen.original),
                              qsTr("Compressed"), ComparisonFigures.sizeText(screen.compressed), ComparisonFigures.pixelText(screen.compressed),
                              saving.visible ? smaller.text + saved.text : ""].join(" ").replace(/ +/g, " ").trim()

            Column {
                id: summaryColumn
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 14

                Row {
                    width: parent.width
                    spacing: 12
                    SizeColumn {
                        id: originalColumn
                        width: (parent.width - 24 - arrow.width) / 2
                        label: qsTr("Original")
                        info: screen.original
                        valueColor: SystemColors.label
                    }
                    TintedIcon {
                        id: arrow
                        y: 26
                        width: 20
                        height: 20
                        symbol: "arrow.right"
                        color: SystemColors.secondaryLabel
                    }
                    SizeColumn {
                        id: compressedColumn
                        width: (parent.width - 24 - arrow.width) / 2
                        label: qsTr("Compressed")
                        info: screen.compressed
                        valueColor: SystemColors.green
                    }
                }

                // The compressed size as a share of the original's; full until both are read.
                Item {
                    objectName: "sizeBar"
                    width: parent.width
                    height: 8
                    LayoutMirroring.enabled: false
                    property real shown: screen.fraction === undefined ? 1 : screen.fraction
                    Behavior on shown { NumberAnimation { duration: 600; easing.type: Easing.OutCubic } }
                    Rectangle {
                        anchors.fill: parent
                        radius: 4
                        color: Appearance.dark ? Qt.rgba(0.463, 0.463, 0.502, 0.24) : Qt.rgba(0.463, 0.463, 0.502, 0.12)
                    }
                    Rectangle {
                        objectName: "sizeBarFill"
                        width: parent.width * parent.shown
                        height: parent.height
                        radius: 4
                        color: SystemColors.green
                    }
                }

                Item {
                    id: saving
                    objectName: "savingText"
                    visible: screen.fraction !== undefined
                    width: parent.width
                    height: visible ? smaller.implicitHeight : 0
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        ReadableText {
                            id: smaller
                            objectName: "smallerText"
                            text: screen.fraction === undefined ? "" : ComparisonFigures.smallerText(screen.fraction)
                            font: AppFont.of(24, Font.ExtraBold)
                            color: SystemColors.green
                        }
                        ReadableText {
                            id: saved
                            objectName: "savedText"
                            anchors.baseline: smaller.baseline
                            text: "  " + ComparisonFigures.savedText(screen.original, screen.compressed)
                            Accessible.name: ComparisonFigures.savedText(screen.original, screen.compressed)
                            font: AppFont.of(15, Font.DemiBold)
                            color: SystemColors.secondaryLabel
                        }
                    }
                }
            }
        }

        SliderButton {
            objectName: "sliderButton"
            width: parent.width
            onClicked: screen.showsSlider = true
        }

        Column {
            width: parent.width
            spacing: 12

            Row {
                x: 4
                width: parent.width - 8
                spacing: 6
                TintedIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 17
                    height: 17
                    symbol: "plus.magnifyingglass"
                    color: SystemColors.secondaryLabel
                }
                ReadableText {
                    width: parent.width - 22
                    text: qsTr("Pinch or double-tap a photo to zoom. Both photos zoom together.")
                    font: AppFont.of(14, Font.Medium)
                    color: SystemColors.secondaryLabel
                    wrapMode: Text.Wrap
                }
            }

            VersionCard {
                objectName: "compressedCard"
                width: parent.width
                version: PhotoVersion.Compressed
                file: screen.photo.outputUrl
                zoom: sharedZoom
                imageSize: screen.original === undefined ? undefined : screen.original.pixelSize
                info: screen.compressed
                cornerColor: screen.navigationBackground
                onExpand: screen.viewer = PhotoVersion.Compressed
            }
            VersionCard {
                objectName: "originalCard"
                width: parent.width
                version: PhotoVersion.Original
                file: screen.photo.originalUrl
                zoom: sharedZoom
                imageSize: screen.original === undefined ? undefined : screen.original.pixelSize
                info: screen.original
                cornerColor: screen.navigationBackground
                onExpand: screen.viewer = PhotoVersion.Original
            }
        }
    }

    Sheet {
        id: viewerSheet
        objectName: "viewerSheet"
        presented: screen.viewer !== undefined
        onDismissed: screen.viewer = undefined
        content: Component {
            AppNavigation {
                content: Component {
                    ImageViewerView {
                        photo: screen.photo
                        // Opened on the tapped version; from then on the viewer switches itself.
                        Component.onCompleted: version = screen.viewer === undefined ? PhotoVersion.Compressed : screen.viewer
                        onCloseRequested: screen.viewer = undefined
                    }
                }
            }
        }
    }

    FullScreenCover {
        id: sliderCover
        objectName: "sliderCover"
        presented: screen.showsSlider
        onDismissed: screen.showsSlider = false
        content: Component {
            SliderComparisonView {
                photo: screen.photo
                // As they are now: a slider opened before the infos are read shows dashes.
                Component.onCompleted: {
                    original = screen.original
                    compressed = screen.compressed
                }
                onCloseRequested: screen.showsSlider = false
            }
        }
    }
}
