import QtQuick
import Pelorin

// The settings row of the photo library's folder: which folder it reads, and "Change…", which
// opens the folder chooser. The whole row is the button.
GroupedRow {
    id: row

    text: qsTr("Change…")
    Accessible.description: qsTr("Photos folder: %1").arg(LibraryAccess.folder)
    onClicked: LibraryAccess.requestFolderChoice()

    contentItem: Item {
        implicitHeight: Math.max(28, texts.implicitHeight)

        Column {
            id: texts
            anchors { left: parent.left; right: change.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
            spacing: 2
            Text {
                width: parent.width
                text: qsTr("Photos Folder")
                font: AppFont.of(17)
                color: SystemColors.label
                elide: Text.ElideRight
            }
            Text {
                objectName: "libraryFolderPath"
                visible: text.length > 0
                width: parent.width
                text: LibraryAccess.folder
                font: AppFont.of(13)
                color: SystemColors.secondaryLabel
                // The folder's own name is the part worth keeping.
                elide: Text.ElideLeft
            }
        }
        Text {
            id: change
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            text: row.text
            font: AppFont.of(17)
            color: SystemColors.tint
            opacity: row.pressed ? 0.5 : 1
        }
    }
}
