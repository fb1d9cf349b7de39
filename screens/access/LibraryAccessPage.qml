import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Pelorin

// The photo library's access page, standing in for the system's privacy settings: which folder
// the library reads, whether Pelorin may, a switch to grant or revoke it, and another folder.
Flickable {
    id: page

    readonly property string navigationTitle: qsTr("Photo Library Access")
    readonly property bool largeTitle: false
    readonly property color navigationBackground: SystemColors.groupedBackground
    readonly property Component trailingToolbar: Component {
        T.AbstractButton {
            objectName: "accessPageDone"
            implicitWidth: doneLabel.implicitWidth
            implicitHeight: 44
            text: qsTr("Done")
            Accessible.role: Accessible.Button
            Accessible.name: text
            Accessible.onPressAction: clicked()
            onClicked: page.done()
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            contentItem: Text {
                id: doneLabel
                text: qsTr("Done")
                font: AppFont.of(17, Font.DemiBold)
                color: SystemColors.tint
                opacity: parent.pressed ? 0.5 : 1
                verticalAlignment: Text.AlignVCenter
            }
        }
    }

    signal done()

    readonly property int answer: LibraryAccess.answer
    readonly property string explanation: {
        switch (answer) {
        case LibraryAccess.Allowed:
            return qsTr("Pelorin can see the photos in this folder and add compressed copies to it.")
        case LibraryAccess.Denied:
            return qsTr("Pelorin cannot see the photos in this folder.")
        case LibraryAccess.Unreadable:
            return qsTr("This folder is missing or cannot be read. Choose another folder.")
        default:
            return qsTr("Pelorin asks before it looks at the photos in this folder.")
        }
    }

    contentHeight: content.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    ScrollIndicator.vertical: ScrollIndicator {}

    Column {
        id: content
        width: page.width
        topPadding: 24
        bottomPadding: 32
        spacing: 8

        SectionCaption { text: qsTr("Folder") }
        InsetGroupedSection {
            GroupedRow {
                objectName: "accessFolderRow"
                highlightsWhenPressed: false
                focusPolicy: Qt.NoFocus
                Accessible.role: Accessible.StaticText
                Accessible.name: folderText.text
                contentItem: Text {
                    id: folderText
                    text: LibraryAccess.folder
                    font: AppFont.of(15)
                    color: SystemColors.label
                    wrapMode: Text.WrapAnywhere
                }
            }
        }

        Item { width: 1; height: 16 }

        InsetGroupedSection {
            GroupedRow {
                objectName: "accessSwitchRow"
                highlightsWhenPressed: false
                enabled: page.answer !== LibraryAccess.Unreadable
                Accessible.role: Accessible.CheckBox
                Accessible.name: switchLabel.text
                Accessible.checked: accessSwitch.checked
                onClicked: LibraryAccess.setAllowed(!accessSwitch.checked)
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                contentItem: Item {
                    implicitHeight: Math.max(switchLabel.implicitHeight, accessSwitch.implicitHeight)
                    Text {
                        id: switchLabel
                        anchors { left: parent.left; right: accessSwitch.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                        text: qsTr("Allow Access to Photos")
                        font: AppFont.of(17)
                        color: SystemColors.label
                        opacity: enabled ? 1 : 0.4
                        wrapMode: Text.Wrap
                    }
                    SystemSwitch {
                        id: accessSwitch
                        objectName: "accessSwitch"
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        focusPolicy: Qt.NoFocus
                        Accessible.name: switchLabel.text
                        checked: page.answer === LibraryAccess.Allowed
                        onToggled: LibraryAccess.setAllowed(checked)
                    }
                }
            }
        }
        SectionCaption {
            objectName: "accessExplanation"
            text: page.explanation
            secondary: true
        }

        Item { width: 1; height: 16 }

        InsetGroupedSection {
            GroupedRow {
                objectName: "chooseFolderRow"
                text: qsTr("Choose Another Folder…")
                Accessible.role: Accessible.Button
                Accessible.name: text
                onClicked: LibraryAccess.requestFolderChoice()
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                contentItem: Text {
                    text: qsTr("Choose Another Folder…")
                    font: AppFont.of(17)
                    color: SystemColors.tint
                }
            }
        }
    }

    // The small text above or below a section.
    component SectionCaption: Text {
        property bool secondary: false
        // Lined up with the text of the rows.
        x: (page.width >= 414 ? 20 : 16) + 16
        width: page.width - 2 * x
        font: AppFont.of(13)
        color: SystemColors.secondaryLabel
        wrapMode: Text.Wrap
    }
}
