import QtQuick
import Pelorin

// An album's cover in the album menu: a rounded 48 × 48 square showing a placeholder symbol
// until the cover picture arrives, then the picture filling it.
Rectangle {
    id: thumbnail

    property var collection           // the LibraryAlbum, or undefined for "All Photos"
    property var allPhotosCover       // the newest photo, for "All Photos"
    property int revision
    property AlbumThumbnailCache cache
    readonly property alias hasImage: cover.hasImage

    implicitWidth: 48
    implicitHeight: 48
    radius: 8
    color: SystemColors.tertiaryFill
    Accessible.ignored: true

    TintedIcon {
        objectName: "coverPlaceholder"
        anchors.centerIn: parent
        width: 22
        height: 22
        visible: !cover.hasImage
        symbol: "photo.on.rectangle"
        color: SystemColors.secondaryLabel
    }

    AlbumCover {
        id: cover
        objectName: "albumCover"
        anchors.fill: parent
        pointSize: 48
        cornerRadius: thumbnail.radius
        collection: thumbnail.collection === undefined ? null : thumbnail.collection
        allPhotosCover: thumbnail.allPhotosCover === undefined ? null : thumbnail.allPhotosCover
        revision: thumbnail.revision
        cache: thumbnail.cache
    }
}
