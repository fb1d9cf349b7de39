import QtQuick
import Pelorin

// The compression screen for a confirmed selection, with a model of its own: the picker shows
// this as a full-screen cover with its selected photos and closes it (and itself, when asked)
// on closeRequested. The model outlives the cover only while its last operation finishes.
Item {
    id: cover

    required property var assets
    signal closeRequested(bool alsoPicker)

    CompressionSession {
        id: session
        assets: cover.assets
    }

    Loader {
        anchors.fill: parent
        active: session.model !== null
        sourceComponent: CompressionView {
            model: session.model
            onCloseRequested: (alsoPicker) => cover.closeRequested(alsoPicker)
        }
        onLoaded: item.forceActiveFocus()
    }
}
