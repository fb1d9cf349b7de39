import QtQuick
import Pelorin

// One illustration alone on the page background, at the size its page gives it; for
// `pelorin screenshot --screen showcase-<name>`.
Rectangle {
    id: stage

    // shrinkingPhoto, spaceSaved, batch, largePhoto, control or pickAndSave.
    property string name: "shrinkingPhoto"

    color: AppPalette.appBackground

    readonly property real room: Math.min(width, 520) - 48
    readonly property real tall: Math.min(height - 96, 620)

    Loader {
        anchors.centerIn: parent
        sourceComponent: ({
            shrinkingPhoto: shrinking, spaceSaved: spaceSaved, batch: batch,
            largePhoto: largePhoto, control: control, pickAndSave: pickAndSave
        })[stage.name] || null
    }
    Component {
        id: shrinking
        ShrinkingPhotoShowcase { width: stage.room; height: Math.min(stage.tall, 520) }
    }
    Component {
        id: spaceSaved
        SpaceSavedShowcase {
            width: Math.min(440, stage.room)
            files: [
                { name: "IMG_2041.JPG", scene: 1, from: 6.8, to: 1.4 },
                { name: "IMG_2057.JPG", scene: 0, from: 12.3, to: 2.1 },
                { name: "IMG_2113.JPG", scene: 2, from: 4.9, to: 1.0 },
                { name: "IMG_2160.JPG", scene: 5, from: 9.6, to: 1.8 },
            ]
        }
    }
    Component {
        id: batch
        BatchCompressionShowcase { width: Math.min(stage.room, OnboardingLayout.batchGridWidth(stage.tall)); height: implicitHeight }
    }
    Component {
        id: largePhoto
        LargePhotoShowcase { width: Math.min(330, stage.room); height: stage.tall }
    }
    Component {
        id: control
        ControlShowcase { width: Math.min(380, stage.room); height: stage.tall }
    }
    Component {
        id: pickAndSave
        PickAndSaveShowcase { width: Math.min(250, stage.room); height: implicitHeight }
    }
}
