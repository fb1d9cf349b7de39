import QtQuick
import QtQuick.Templates as T
import Pelorin

// One row of the album menu: the cover, the title and, for the album being shown, a checkmark.
T.AbstractButton {
    id: row

    property var collection            // undefined for "All Photos"
    property var allPhotosCover
    property int revision
    property AlbumThumbnailCache cache
    property string title
    property bool current: false

    implicitHeight: Math.max(64, content.implicitHeight + 16)
    leftPadding: 14
    rightPadding: 14
    topPadding: 8
    bottomPadding: 8
    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Keys.onSpacePressed: clicked()

    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.selectable: true
    Accessible.selected: current
    Accessible.onPressAction: clicked()

    HoverHandler { cursorShape: Qt.PointingHandCursor }

    background: Rectangle {
        color: row.pressed ? SystemColors.separator
                           : (row.hovered || row.visualFocus ? SystemColors.tertiaryFill : "transparent")
    }

    contentItem: Item {
        id: content
        implicitHeight: Math.max(48, titleText.implicitHeight)

        AlbumCoverThumbnail {
            id: cover
            anchors.verticalCenter: parent.verticalCenter
            width: 48
            height: 48
            collection: row.collection
            allPhotosCover: row.allPhotosCover
            revision: row.revision
            cache: row.cache
        }
        Text {
            id: titleText
            objectName: "albumRowTitle"
            anchors {
                left: cover.right
                leftMargin: 12
                right: checkmark.visible ? checkmark.left : parent.right
                rightMargin: checkmark.visible ? 12 : 0
                verticalCenter: parent.verticalCenter
            }
            text: row.title
            font: AppFont.of(17)
            color: SystemColors.label
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        TintedIcon {
            id: checkmark
            objectName: "albumRowCheckmark"
            visible: row.current
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            width: 18
            height: 18
            symbol: "checkmark"
            color: SystemColors.tint
        }
    }
}
