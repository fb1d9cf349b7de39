import QtQuick
import QtQuick.Controls
import Pelorin

// The album menu over the picker's content: a faint dimming layer that closes it when tapped,
// and at the top a rounded panel listing "All Photos" and every album with its cover.
Item {
    id: menu

    property PhotoPickerModel model
    signal chosen(string albumID)     // "" for "All Photos"
    signal dismissed()

    readonly property alias panel: panel

    // Keyboard focus starts on the row of the album being shown.
    function focusCurrentRow() {
        list.currentIndex = 0
        for (let i = 0; i < list.count; ++i) {
            const entry = list.model[i]
            if ((entry.album ? entry.album.id : "") === menu.model.selectedAlbumID) {
                list.currentIndex = i
                break
            }
        }
        list.forceActiveFocus()
    }

    Rectangle {
        objectName: "albumMenuDimming"
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.12)
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Close")
        Accessible.onPressAction: menu.dismissed()

        TapHandler { onTapped: menu.dismissed() }
        // The grid below must not scroll or react through the dimming.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            onWheel: wheel => wheel.accepted = true
        }
    }

    SoftShadow {
        anchors.fill: panel
        anchors.margins: -margin
        radius: 16
        offsetY: 6
        cornerRadius: panel.radius
        color: Qt.rgba(0, 0, 0, 0.18)
    }

    Rectangle {
        id: panel
        objectName: "photoPicker.albumDropdown"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        width: PickerLayout.menuWidth(menu.width)
        height: PickerLayout.menuHeight(menu.height, menu.model ? menu.model.albums.length : 0)
        radius: 18
        color: SystemColors.secondaryGroupedBackground
        clip: true
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Albums")

        ListView {
            id: list
            objectName: "albumList"
            anchors.fill: parent
            topMargin: 8
            bottomMargin: 8
            boundsBehavior: Flickable.StopAtBounds
            keyNavigationEnabled: true
            highlightFollowsCurrentItem: false
            ScrollIndicator.vertical: ScrollIndicator {}
            // "All Photos" first, then the albums in the model's order.
            model: {
                const rows = [{ album: null, title: qsTr("All Photos") }]
                if (menu.model)
                    for (const album of menu.model.albums)
                        rows.push({ album: album, title: album.title })
                return rows
            }
            delegate: AlbumMenuRow {
                required property var modelData
                required property int index
                objectName: "albumRow" + index
                width: ListView.view.width
                title: modelData.title
                collection: modelData.album ? modelData.album.collection : undefined
                allPhotosCover: menu.model.allPhotosCover
                revision: menu.model.albumRevision
                cache: menu.model.albumThumbnails
                current: (modelData.album ? modelData.album.id : "") === menu.model.selectedAlbumID
                focus: ListView.isCurrentItem
                onClicked: menu.chosen(modelData.album ? modelData.album.id : "")
            }
            Keys.onEscapePressed: menu.dismissed()
        }
    }
}
