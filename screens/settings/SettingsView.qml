import QtQuick
import QtQuick.Controls
import Pelorin

// The settings list: the keep-date switch, the photo library's folder, then About and Contact
// Support.
Flickable {
    id: settings

    readonly property string navigationTitle: qsTr("Settings")
    readonly property bool largeTitle: true
    readonly property color navigationBackground: SystemColors.groupedBackground

    // Which sheet is presented: "" (none), "about" or "support".
    property string sheet: ""

    contentHeight: content.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    ScrollIndicator.vertical: ScrollIndicator {}

    Column {
        id: content
        width: settings.width
        topPadding: 16
        bottomPadding: 32
        spacing: 35

        InsetGroupedSection {
            Item {
                objectName: "keepDateRow"
                width: parent.width
                height: Math.max(44, keepDate.implicitHeight)

                // The whole row is the switch: a click on its label toggles it too.
                SystemSwitch {
                    id: keepDate
                    objectName: "keepDateSwitch"
                    anchors.fill: parent
                    leftPadding: 16
                    rightPadding: 16
                    topPadding: 8
                    bottomPadding: 8
                    focusRingOutset: -2
                    focusRingRadius: 8
                    text: qsTr("Keep Original Creation Date")
                    tint: SystemColors.green
                    checked: Preferences.keepOriginalDate
                    onToggled: Preferences.keepOriginalDate = checked
                }
            }
        }

        InsetGroupedSection {
            LibraryFolderRow { objectName: "libraryFolderRow" }
        }

        InsetGroupedSection {
            SettingsLinkRow {
                objectName: "aboutRow"
                last: false
                iconAsset: "AboutIcon"
                title: qsTr("About")
                onClicked: settings.sheet = "about"
            }
            SettingsLinkRow {
                objectName: "supportRow"
                iconAsset: "EnvelopeIconWidth18"
                title: qsTr("Contact Support")
                onClicked: {
                    if (MailComposer.canSendMail())
                        settings.sheet = "support"
                }
            }
        }
    }

    Sheet {
        objectName: "aboutSheet"
        presented: settings.sheet === "about"
        onDismissed: settings.sheet = ""
        content: Component {
            AppNavigation {
                content: Component { AboutView {} }
            }
        }
    }

    // The mail program is a window of its own; the presentation lasts until it is handed the
    // message, then it dismisses itself.
    Loader {
        objectName: "supportPresentation"
        active: settings.sheet === "support"
        sourceComponent: SupportMailView {
            onDismiss: settings.sheet = ""
        }
    }
}
