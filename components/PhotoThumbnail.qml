import QtQuick
import Pelorin

// One photo as a cell: its picture filling the cell, its size in the bottom-trailing corner
// (a globe when the photo is not on this device) and, when selected, a veil and a check.
// The size comes from the asset itself or from the caller (sizeSource).
Item {
    id: thumbnail

    enum SizeSource { Provided, Asset }

    required property PhotoAsset asset
    property bool selected: false
    property int sizeSource: PhotoThumbnail.SizeSource.Asset
    // The caller's size when sizeSource is Provided: bytes, or undefined while not known.
    property var providedSize: undefined

    readonly property var size: sizeSource === PhotoThumbnail.SizeSource.Asset ? picture.bytes : providedSize
    readonly property bool sizeKnown: size !== undefined && size !== null
    readonly property string sizeText: sizeKnown ? ByteCount.file(size) : ""
    readonly property alias hasImage: picture.hasImage
    // How much of the cell's bottom its holder hides (a strip lower than the cells): the
    // badges keep clear of it.
    property real hiddenBottom: 0

    Accessible.role: Accessible.Graphic
    Accessible.name: sizeKnown ? sizeText : qsTr("Loading")
    Accessible.selectable: true
    Accessible.selected: selected

    Rectangle {
        anchors.fill: parent
        color: SystemColors.secondaryBackground
    }

    PhotoThumbnailImage {
        id: picture
        objectName: "picture"
        anchors.fill: parent
        asset: thumbnail.asset
        loadsSize: thumbnail.sizeSource === PhotoThumbnail.SizeSource.Asset
    }

    Text {
        id: sizeBadge
        objectName: "sizeBadge"
        visible: thumbnail.sizeKnown && thumbnail.size > 0
        anchors { right: parent.right; bottom: parent.bottom; margins: 4; bottomMargin: 4 + thumbnail.hiddenBottom }
        text: thumbnail.sizeText
        font: AppFont.of(14, Font.Bold)
        color: "white"

        // A soft black shadow keeps the white text readable on bright photos.
        SoftShadow {
            anchors.fill: parent
            anchors.margins: -margin
            z: -1
            radius: 2
            color: "black"
            text: sizeBadge.text
            font: sizeBadge.font
        }
    }

    // A soft dark disc behind the white globe: it reads on a pale placeholder and a bright
    // photo alike.
    SoftShadow {
        visible: globe.visible
        anchors { fill: globe; margins: -margin }
        color: Qt.rgba(0, 0, 0, 0.45)
        radius: 3
        cornerRadius: globe.width / 2
    }
    TintedIcon {
        id: globe
        objectName: "globeBadge"
        visible: thumbnail.sizeKnown && thumbnail.size === 0
        anchors { right: parent.right; bottom: parent.bottom; margins: 8; bottomMargin: 8 + thumbnail.hiddenBottom }
        width: 20
        height: 20
        asset: "GlobeIcon"
        color: "white"
    }

    Rectangle {
        objectName: "selectionVeil"
        anchors.fill: parent
        visible: thumbnail.selected
        color: Qt.rgba(1, 1, 1, 0.35)
    }

    Rectangle {
        objectName: "selectionCheck"
        visible: thumbnail.selected
        anchors { right: parent.right; bottom: parent.bottom; margins: 8 }
        width: 32
        height: 32
        radius: 16
        color: SystemColors.blue

        TintedIcon {
            anchors.centerIn: parent
            width: 18
            height: 18
            asset: "CheckmarkIcon"
            color: "white"
        }
    }
}
