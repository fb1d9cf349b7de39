import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Pelorin

// Offers one file to the rest of the desktop: open it with its default application, show it
// in the file manager, copy it, or save a copy elsewhere (asking before replacing a file).
// Rests at half the window's height; closes with Escape, a click outside or a downward drag.
PresentedLayer {
    id: sheet

    property bool presented: false
    property url file
    signal dismissed()

    // What the last choice did, for a short line under the choices.
    property string status: ""
    property url pendingTarget

    title: fileName(file)
    closesOnPressOutside: true
    dimColor: Qt.rgba(0, 0, 0, SystemColors.dark ? 0.5 : 0.3)
    panel.width: Math.min(sheet.width, 620)
    panel.height: Math.min(sheet.height - 40, Math.max(sheet.height / 2, content.implicitHeight + 24))
    panel.x: (sheet.width - panel.width) / 2
    panel.y: sheet.height - panel.height * slide
    panel.opacity: fade
    property real slide: 0
    property real fade: 1

    onPresentedChanged: presented ? open() : close()
    onAboutToShow: status = ""
    onClosed: if (presented) dismissed()

    enter: ParallelAnimation {
        NumberAnimation { target: sheet; property: "slide"; from: ReduceMotion.enabled ? 1 : 0; to: 1; duration: 300; easing.type: Easing.OutCubic }
        NumberAnimation { target: sheet; property: "fade"; from: ReduceMotion.enabled ? 0 : 1; to: 1; duration: 300 }
    }
    exit: ParallelAnimation {
        NumberAnimation { target: sheet; property: "slide"; to: ReduceMotion.enabled ? 1 : 0; duration: 220; easing.type: Easing.InCubic }
        NumberAnimation { target: sheet; property: "fade"; to: ReduceMotion.enabled ? 0 : 1; duration: 220 }
    }

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: SystemColors.secondaryBackground
        Rectangle {   // square bottom corners
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 12
            color: parent.color
        }
    }

    function fileName(url) {
        const text = url.toString()
        return decodeURIComponent(text.substring(text.lastIndexOf("/") + 1))
    }

    function saveTo(target, replace) {
        FileSharing.saveCopyTask(sheet.file, target, replace).then((result) => {
            if (result === FileSharing.Exists) {
                sheet.pendingTarget = target
                replaceQuestion.open()
            } else if (result === FileSharing.Saved) {
                sheet.status = qsTr("Saved to %@").replace("%@", sheet.fileName(target))
            } else {
                sheet.status = qsTr("The copy could not be saved.")
            }
        })
    }

    Item {
        anchors.fill: parent
        DragHandler {
            target: null
            xAxis.enabled: false
            onActiveChanged: if (!active && translation.y > 80) sheet.close()
        }

        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 12

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 36
                height: 5
                radius: 2.5
                color: SystemColors.tertiaryLabel
            }
            Text {
                objectName: "shareFileName"
                width: parent.width
                text: sheet.fileName(sheet.file)
                font: AppFont.of(17, Font.DemiBold)
                color: SystemColors.label
                elide: Text.ElideMiddle
                horizontalAlignment: Text.AlignHCenter
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            Column {
                width: parent.width
                spacing: 1

                ShareChoice {
                    objectName: "openChoice"
                    symbol: "photo.on.rectangle"
                    text: qsTr("Open with Default Application")
                    onClicked: {
                        if (FileSharing.openWithDefaultApplication(sheet.file))
                            sheet.close()
                        else
                            sheet.status = qsTr("No application opens this file.")
                    }
                }
                ShareChoice {
                    objectName: "showChoice"
                    symbol: "folder"
                    text: qsTr("Show in Files")
                    onClicked: FileSharing.showInFileManagerTask(sheet.file).then((shown) => {
                        if (shown)
                            sheet.close()
                        else
                            sheet.status = qsTr("No file manager is available.")
                    })
                }
                ShareChoice {
                    objectName: "copyChoice"
                    symbol: "doc.on.doc"
                    text: qsTr("Copy")
                    onClicked: FileSharing.copyToClipboardTask(sheet.file).then((copied) => {
                        sheet.status = copied ? qsTr("Copied") : qsTr("The photo could not be copied.")
                    })
                }
                ShareChoice {
                    objectName: "saveChoice"
                    symbol: "square.and.arrow.down"
                    text: qsTr("Save a Copy…")
                    onClicked: saveDialog.open()
                }
            }

            Text {
                objectName: "shareStatus"
                width: parent.width
                visible: text.length > 0
                text: sheet.status
                font: AppFont.of(13)
                color: SystemColors.secondaryLabel
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }

    FileDialog {
        id: saveDialog
        title: qsTr("Save a Copy")
        fileMode: FileDialog.SaveFile
        nameFilters: [qsTr("JPEG images (*.jpg *.jpeg)"), qsTr("All files (*)")]
        currentFolder: {
            const suggested = FileSharing.suggestedCopyLocation(sheet.file).toString()
            return suggested.substring(0, suggested.lastIndexOf("/"))
        }
        selectedFile: FileSharing.suggestedCopyLocation(sheet.file)
        // The dialog's own question is not relied on: the copy itself refuses to replace a
        // file unless the question below was answered.
        options: FileDialog.DontConfirmOverwrite
        onAccepted: sheet.saveTo(selectedFile, false)
    }

    AlertDialog {
        id: replaceQuestion
        title: qsTr("Replace “%@”?").replace("%@", sheet.fileName(sheet.pendingTarget))
        message: qsTr("A file with this name already exists. Replacing it overwrites its contents.")
        actions: [
            AlertAction { text: qsTr("Cancel"); role: AlertAction.Cancel },
            AlertAction { text: qsTr("Replace"); role: AlertAction.Destructive; onTriggered: sheet.saveTo(sheet.pendingTarget, true) }
        ]
    }
}
