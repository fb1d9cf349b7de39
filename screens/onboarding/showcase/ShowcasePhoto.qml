import QtQuick
import Pelorin

// One photo tile of an illustration: a drawn placeholder landscape, or an image handed in.
// It fills the size it is given; `radius` rounds its corners.
Item {
    id: photo

    property int placeholder: 0
    property var image: null
    property real radius: 0

    Accessible.ignored: true

    PlaceholderSceneView {
        anchors.fill: parent
        visible: !photo.image
        scene: photo.placeholder
        cornerRadius: photo.radius
    }
    Loader {
        anchors.fill: parent
        active: !!photo.image
        sourceComponent: FilledImage {
            image: photo.image
            cornerRadius: photo.radius
        }
    }
}
