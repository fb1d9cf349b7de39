import QtQuick
import Pelorin

// The screen a returning user lands on: the name, the icon, the one big action and the
// shortcut row.
Item {
    id: home

    // Which sheet is presented: "" (none), "settings" or "moreApps".
    property string sheet: ""
    property bool choosingPhotos: false
    // A list with nothing in it is not offered: the shortcut shows once there are products.
    readonly property bool offersMoreApps: AppConfiguration.moreApps.length > 0
    // Photo files opened from elsewhere (the command line, the file manager, a drop here) get a
    // compression screen of their own over this one; the picker takes the files dropped on it.
    property CompressionSelection opened: null
    // The selection whose screen is still sliding away, let go once it has closed.
    property CompressionSelection openedLeaving: null
    readonly property url compressionViewUrl: "qrc:/qt/qml/Pelorin/screens/compression/CompressionView.qml"

    function takeOpened() {
        if (OpenedPhotos.pending && !opened && !openedLeaving && !choosingPhotos)
            opened = OpenedPhotos.takeSelection()
    }
    function closeOpened() {
        if (opened)
            openedLeaving = opened
        opened = null
    }
    function discardLeavingOpened() {
        if (openedLeaving)
            openedLeaving.discard()
        openedLeaving = null
        takeOpened()
    }

    Component.onCompleted: takeOpened()
    onChoosingPhotosChanged: takeOpened()
    Connections {
        target: OpenedPhotos
        function onPendingChanged() { home.takeOpened() }
    }

    PhotoFilesDropArea {
        objectName: "homeDropArea"
        anchors.fill: parent
    }

    Rectangle {
        anchors.fill: parent
        color: SystemColors.background
    }

    Column {
        id: layout
        anchors.fill: parent
        spacing: 8

        Text {
            id: title
            objectName: "homeTitle"
            width: parent.width
            topPadding: 16
            leftPadding: 16
            rightPadding: 16
            text: qsTr("Pelorin")
            font: AppFont.of(35, Font.Black)
            color: SystemColors.label
            horizontalAlignment: Text.AlignHCenter
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 21
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        Item {
            id: central
            objectName: "homeCentre"
            width: parent.width
            height: Math.max(0, layout.height - title.height - bottomRow.height - 2 * layout.spacing)

            Column {
                x: 16
                width: parent.width - 32
                y: (parent.height - height) / 2
                spacing: 32

                TintedIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 200
                    height: 200
                    asset: "AppIconPreview"
                    cornerRadius: 40
                    Accessible.ignored: true
                }

                GradientAction {
                    objectName: "chooseAction"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(400, parent.width)
                    title: qsTr("Choose Photos to Compress")
                    onClicked: home.choosingPhotos = true
                }
            }
        }

        Row {
            id: bottomRow
            objectName: "shortcutRow"
            x: 12
            width: parent.width - 24
            height: 120
            spacing: 8

            ShortcutButton {
                objectName: "moreAppsShortcut"
                visible: home.offersMoreApps
                width: (bottomRow.width - bottomRow.spacing) / 2
                iconAsset: "MoreAppsIcon"
                title: qsTr("More Apps")
                onClicked: home.sheet = "moreApps"
            }
            ShortcutButton {
                objectName: "settingsShortcut"
                width: home.offersMoreApps ? (bottomRow.width - bottomRow.spacing) / 2 : bottomRow.width
                iconAsset: "SettingsIcon"
                title: qsTr("Settings")
                onClicked: home.sheet = "settings"
            }
        }
    }

    Sheet {
        objectName: "settingsSheet"
        presented: home.sheet === "settings"
        onDismissed: home.sheet = ""
        content: Component {
            AppNavigation {
                content: Component { SettingsView {} }
            }
        }
    }

    Sheet {
        objectName: "moreAppsSheet"
        presented: home.sheet === "moreApps" && home.offersMoreApps
        onDismissed: home.sheet = ""
        content: Component {
            AppNavigation {
                content: Component { MoreAppsView {} }
            }
        }
    }

    FullScreenCover {
        objectName: "openedCompressionCover"
        presented: home.opened !== null
        onDismissed: home.closeOpened()
        onClosed: home.discardLeavingOpened()
        content: Component {
            Loader {
                readonly property string title: item && item.title !== undefined ? item.title : ""
                Component.onCompleted: setSource(home.compressionViewUrl, { model: home.opened.model })
                onStatusChanged: if (status === Loader.Error) Qt.callLater(home.closeOpened)
                onLoaded: {
                    item.closeRequested.connect(() => home.closeOpened())
                    item.forceActiveFocus()
                }
            }
        }
    }

    FullScreenCover {
        objectName: "pickerCover"
        presented: home.choosingPhotos
        onDismissed: home.choosingPhotos = false
        content: Component {
            AppNavigation {
                content: Component {
                    PhotoPickerView {
                        onCloseRequested: home.choosingPhotos = false
                    }
                }
            }
        }
    }
}
