import QtQuick
import Pelorin

// One photo in the resolution sheet: its picture, its pixel size now, and after resizing.
Item {
    id: row

    required property var photo        // a PHPhotoAsset
    required property real percentage
    property bool last: false

    readonly property string oldText: qsTr("Old Resolution") + ": " + ComparisonFigures.resolutionText(photo.pixelWidth, photo.pixelHeight)
    readonly property string newText: qsTr("New Resolution") + ": "
                                      + ComparisonFigures.scaledResolutionText(percentage, photo.pixelWidth, photo.pixelHeight)

    implicitHeight: 8 + 74 + 8
    Accessible.role: Accessible.ListItem
    Accessible.name: oldText + ", " + newText

    ResolutionThumbnail {
        objectName: "thumbnail"
        x: 8
        y: 8
        width: 75
        height: 74
        photo: row.photo
    }
    RoundedCorners {
        x: 8
        y: 8
        width: 75
        height: 74
        radius: 8
        color: SystemColors.background
    }

    Column {
        x: 8 + 75 + 8
        y: 8
        width: row.width - x - 16
        height: 74

        Text {
            id: oldLine
            objectName: "oldResolution"
            text: row.oldText
            font: AppFont.plain(16, Font.Bold)
            color: SystemColors.label
        }
        Item { width: 1; height: (74 - oldLine.height - arrow.height - newLine.height) / 2 }
        Text {
            id: arrow
            width: parent.width
            text: qsTr("▼")
            font: AppFont.of(16, Font.Bold)
            color: SystemColors.label
            horizontalAlignment: Text.AlignHCenter
        }
        Item { width: 1; height: (74 - oldLine.height - arrow.height - newLine.height) / 2 }
        Text {
            id: newLine
            objectName: "newResolution"
            text: row.newText
            font: AppFont.plain(16, Font.Bold)
            color: SystemColors.label
        }
    }

    Rectangle {
        visible: !row.last
        anchors { left: parent.left; leftMargin: 8 + 75 + 8; right: parent.right; bottom: parent.bottom }
        height: 0.5
        color: SystemColors.separator
    }
}
