import QtQuick
import QtQuick.Controls
import Pelorin

// The photo picker, presented over the home screen inside AppNavigation: the library as a grid
// with each photo's size, an album menu in the title area, the selection count, and the actions
// close or "Deselect All" and "Continue", which opens the compression screen over the picker
// with the selected photos. The rules live in PhotoPickerModel; this file holds the layout.
Item {
    id: picker

    // Set by the presenter; the picker asks it to close (the close button, or the compression
    // screen closing the whole flow).
    signal closeRequested()

    property PhotoPickerModel model: PhotoPickerModel {}
    // The compression screen's selection while it is shown, else null.
    property CompressionSelection compression: null
    // The selection whose screen is still sliding away: that screen shows its model until the
    // cover has closed, and only then is the selection let go.
    property CompressionSelection compressionLeaving: null
    property bool showsAlbums: false
    // The compression screen: its own file, shown only once it loads.
    property url compressionViewUrl: "qrc:/qt/qml/Pelorin/screens/compression/CompressionView.qml"

    readonly property bool downloading: model.isDownloading
    readonly property bool busy: model.checkingSelection || model.isDownloading
    readonly property bool hasSelection: model.selectedCount > 0
    readonly property bool tablet: PickerLayout.isTablet(Window.width > 0 ? Window.width : width)
    readonly property bool albumButtonEnabled: !model.permissionDenied && model.hasLoadedLibrary && !downloading
    readonly property bool canClose: !downloading
    readonly property bool canContinue: hasSelection && !busy

    // AppNavigation's bar.
    // The title area holds the album button, which shows the album's title.
    readonly property string navigationTitle: ""
    readonly property string accessibleTitle: model.selectedAlbumTitle
    readonly property bool largeTitle: false
    readonly property Component leadingToolbar: Component {
        Item {
            implicitWidth: picker.hasSelection ? deselect.implicitWidth : close.implicitWidth
            implicitHeight: 44
            CloseButton {
                id: close
                objectName: "pickerClose"
                visible: !picker.hasSelection
                anchors.verticalCenter: parent.verticalCenter
                x: 8
                enabled: picker.canClose
                onClicked: picker.closeRequested()
            }
            ToolbarTextButton {
                id: deselect
                objectName: "deselectAll"
                visible: picker.hasSelection
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Deselect All")
                enabled: !picker.busy
                onClicked: picker.model.deselectAll()
            }
        }
    }
    readonly property Component principalToolbar: Component {
        AlbumMenuButton {
            albumTitle: picker.model.selectedAlbumTitle
            menuOpen: picker.showsAlbums
            selectedCount: picker.model.selectedCount
            buttonEnabled: picker.albumButtonEnabled
            onToggleMenu: picker.toggleAlbums()
        }
    }
    readonly property Component trailingToolbar: Component {
        ToolbarTextButton {
            objectName: "continueButton"
            visible: picker.hasSelection
            text: qsTr("Continue")
            weight: Font.DemiBold
            enabled: picker.canContinue
            onClicked: picker.continueToCompression()
        }
    }

    function toggleAlbums() {
        menuFade.enabled = true
        showsAlbums = !showsAlbums
        if (showsAlbums)
            Qt.callLater(albumMenu.focusCurrentRow)
    }
    // Closed at once: a tap on the dimming, the window going inactive.
    function closeAlbumsNow() {
        menuFade.enabled = false
        showsAlbums = false
    }
    function reload() {
        model.loadLibraryForQml()
    }

    // Opens the compression screen with the selection, in the order it was made.
    function continueToCompression() {
        if (!canContinue)
            return false
        const component = Qt.createComponent(compressionViewUrl)
        if (component.status !== Component.Ready) {
            console.warn("The compression screen is not available:", component.errorString())
            return false
        }
        closeAlbumsNow()
        compression = model.makeCompressionSelection()
        return true
    }

    function closeCompression(alsoPicker) {
        compressionDismissed()
        if (alsoPicker)
            closeRequested()
    }

    function compressionDismissed() {
        if (compression) {
            discardLeavingCompression()
            compressionLeaving = compression
        }
        compression = null
        if (!compressionCover.shown)
            discardLeavingCompression()
        // The library may have gained copies or lost originals.
        reload()
    }

    function discardLeavingCompression() {
        if (compressionLeaving)
            compressionLeaving.discard()
        compressionLeaving = null
        takeOpened()
    }

    Component.onCompleted: reload()

    // Photo files dropped here are compressed as if picked, on the same compression screen.
    function takeOpened() {
        if (OpenedPhotos.pending && !compression && !compressionLeaving && visible) {
            closeAlbumsNow()
            compression = OpenedPhotos.takeSelection()
        }
    }
    Connections {
        target: OpenedPhotos
        function onPendingChanged() { picker.takeOpened() }
    }
    PhotoFilesDropArea {
        objectName: "pickerDropArea"
        anchors.fill: parent
        enabled: !picker.busy
    }

    // Leaving the window (another application, a locked screen) closes the menu; coming back
    // reloads, as access or photos may have changed meanwhile.
    Connections {
        target: Qt.application
        function onStateChanged(state) {
            if (state === Qt.ApplicationActive)
                picker.reload()
            else
                picker.closeAlbumsNow()
        }
    }
    // The library's access page is this platform's stand-in for the system settings.
    Connections {
        target: LibraryAccess
        function onLibraryChanged() { picker.model.followSharedLibrary() }
        function onPageOpenChanged() {
            if (!LibraryAccess.pageOpen)
                picker.reload()
        }
    }

    Keys.onEscapePressed: event => {
        if (picker.showsAlbums)
            picker.closeAlbumsNow()
        else if (!picker.hasSelection && picker.canClose)
            picker.closeRequested()
        event.accepted = true
    }

    // The content: exactly one of access denied, loading, empty and the grid.
    Item {
        id: content
        objectName: "pickerContent"
        anchors.fill: parent
        Accessible.ignored: picker.showsAlbums

        Column {
            objectName: "deniedState"
            visible: picker.model.permissionDenied
            anchors.centerIn: parent
            width: parent.width
            padding: 16
            spacing: 8

            Text {
                width: parent.width - 32
                height: 60
                text: qsTr("Permission denied, go to settings to provide permission")
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                font: AppFont.of(17, Font.Medium)
                color: SystemColors.label
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
            }
            ToolbarTextButton {
                objectName: "openSettings"
                anchors.horizontalCenter: parent.horizontalCenter
                height: 35
                text: qsTr("Open Settings")
                onClicked: LibraryAccess.openPage()
            }
        }

        BusyIndicator {
            objectName: "loadingState"
            visible: !picker.model.permissionDenied && !picker.model.hasLoadedLibrary
            running: visible
            anchors.centerIn: parent
        }

        Column {
            objectName: "emptyState"
            visible: !picker.model.permissionDenied && picker.model.hasLoadedLibrary && picker.model.assets.count === 0
            anchors.centerIn: parent
            spacing: 12

            TintedIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 34
                height: 34
                symbol: "photo.on.rectangle"
                color: SystemColors.secondaryLabel
                Accessible.ignored: true
            }
            ReadableText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("No photos available.")
                font: AppFont.of(17)
                color: SystemColors.secondaryLabel
            }
        }

        PhotoGrid {
            id: grid
            objectName: "photoGrid"
            anchors.fill: parent
            visible: !picker.model.permissionDenied && picker.model.hasLoadedLibrary && picker.model.assets.count > 0
            focus: visible && !picker.showsAlbums
            pickerModel: picker.model
            tablet: picker.tablet
            accessibilityHidden: picker.showsAlbums
            shortcutsEnabled: !picker.showsAlbums && picker.compression === null && !picker.busy
            onContinueRequested: picker.continueToCompression()
        }
        // Another album starts at the top.
        Connections {
            target: picker.model
            function onSelectedAlbumIDChanged() { grid.positionViewAtBeginning() }
        }
    }

    AlbumMenu {
        id: albumMenu
        objectName: "albumMenu"
        anchors.fill: parent
        model: picker.model
        opacity: picker.showsAlbums ? 1 : 0
        visible: opacity > 0
        enabled: picker.showsAlbums
        Behavior on opacity {
            id: menuFade
            NumberAnimation { duration: 180; easing.type: Easing.InOutQuad }
        }
        onChosen: albumID => {
            picker.model.selectAlbumForQml(albumID)
            picker.closeAlbumsNow()
            grid.forceActiveFocus()
        }
        onDismissed: picker.closeAlbumsNow()
    }

    PickerNoticeAlerts {
        model: picker.model
    }

    // Over everything, the bar included, while a photo downloads.
    Popup {
        objectName: "downloadOverlay"
        parent: Overlay.overlay
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        padding: 0
        modal: true
        dim: false
        closePolicy: Popup.NoAutoClose
        visible: picker.downloading && picker.visible
        background: null
        contentItem: ProgressOverlay {
            title: qsTr("Downloading")
            progress: picker.model.downloadProgress
        }
    }

    // The compression screen covers the picker, which stays alive underneath with its
    // selection.
    FullScreenCover {
        id: compressionCover
        objectName: "compressionCover"
        presented: picker.compression !== null
        onDismissed: picker.compressionDismissed()
        onClosed: picker.discardLeavingCompression()
        content: Component {
            Loader {
                readonly property string title: item && item.title !== undefined ? item.title : ""
                Component.onCompleted: setSource(picker.compressionViewUrl, { model: picker.compression.model })
                onStatusChanged: if (status === Loader.Error) Qt.callLater(picker.compressionDismissed)
                // Its close button returns to the picker; "Remove Originals" closes both.
                onLoaded: item.closeRequested.connect(alsoPicker => picker.closeCompression(alsoPicker))
            }
        }
    }
}
