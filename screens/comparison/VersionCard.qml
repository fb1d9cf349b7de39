import QtQuick
import Pelorin

// One version of the photo in the comparison screen: the picture, zoomable together with the
// other card, its name and size in a badge, and the reset and expand buttons.
Item {
    id: card

    required property int version
    required property url file
    required property PhotoZoomState zoom
    property var imageSize          // the original's pixel size, the same for both cards
    property var info               // this version's ImageFileInfo, or undefined
    property color cornerColor: "white"
    signal expand()

    readonly property string title: version === PhotoVersion.Compressed ? qsTr("Compressed") : qsTr("Original")
    readonly property color ultraThin: Qt.rgba(0.11, 0.11, 0.12, 0.55)

    implicitHeight: 260

    Rectangle {
        anchors.fill: parent
        color: Appearance.dark ? Qt.rgba(0.463, 0.463, 0.502, 0.24) : Qt.rgba(0.463, 0.463, 0.502, 0.12)
    }

    Zoomable {
        id: zoomable
        objectName: "zoomable"
        anchors.fill: parent
        zoom: card.zoom
        imageSize: card.imageSize
        Accessible.name: card.title

        FilePhotoView {
            objectName: "photo"
            anchors.fill: parent
            url: card.file
            maxPixelSize: card.zoom.zoomedIn ? 4096 : 1200
        }
    }

    RoundedCorners {
        anchors.fill: parent
        radius: 16
        color: card.cornerColor
    }

    // The badge: the version's name and, once read, its size.
    Rectangle {
        x: 12
        y: 12
        height: 26
        width: badgeRow.implicitWidth + 20
        radius: height / 2
        color: card.ultraThin

        Row {
            id: badgeRow
            anchors.centerIn: parent
            spacing: 6
            ReadableText {
                text: card.title
                font: AppFont.of(13, Font.Bold)
                color: "white"
            }
            ReadableText {
                visible: card.info !== undefined
                text: ComparisonFigures.sizeText(card.info)
                font: AppFont.of(13, Font.Bold)
                color: Qt.rgba(1, 1, 1, 0.75)
            }
        }
    }

    Item {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 12 }
        height: 32

        RoundSymbolButton {
            objectName: "resetZoomButton"
            anchors.left: parent.left
            symbol: "arrow.down.right.and.arrow.up.left"
            Accessible.name: qsTr("Reset Zoom")
            opacity: card.zoom.zoomedIn ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
            onClicked: card.zoom.reset()
        }

        RoundSymbolButton {
            objectName: "expandButton"
            anchors.right: parent.right
            symbol: "arrow.up.left.and.arrow.down.right"
            Accessible.name: card.version === PhotoVersion.Compressed ? qsTr("Compressed Version") : qsTr("Original Version")
            onClicked: card.expand()
        }
    }
}
