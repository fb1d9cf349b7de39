import QtQuick
import Pelorin

// The second page: files whose sizes drop one after another.
IllustrationPage {
    id: page

    property OnboardingModel model
    property bool isActive: true

    onAction: model.advance()

    Item {
        id: body
        anchors.fill: parent
        readonly property real regionTop: 8
        readonly property real regionHeight: Math.max(0, header.y - 28 - regionTop)

        SpaceSavedShowcase {
            id: showcase
            objectName: "illustration"
            width: Math.min(440, parent.width - 48)
            x: (parent.width - width) / 2
            y: body.regionTop + (body.regionHeight - height) / 2
            // Shrinks as a whole when the screen is too short for it.
            scale: height > 0 ? Math.min(1, body.regionHeight / height) : 1
            accent: AppPalette.accent
            isActive: page.isActive
            files: [
                { name: "IMG_2041.JPG", scene: 1, from: 6.8, to: 1.4 },
                { name: "IMG_2057.JPG", scene: 0, from: 12.3, to: 2.1 },
                { name: "IMG_2113.JPG", scene: 2, from: 4.9, to: 1.0 },
                { name: "IMG_2160.JPG", scene: 5, from: 9.6, to: 1.8 },
            ]
        }

        OnboardingHeader {
            id: header
            x: 24
            width: parent.width - 48
            y: body.height - 24 - height
            minimumScaleFactor: 0.8
            fitScale: Math.min(1, body.height / 640)
            title: qsTr("Shrink your photo files")
            subtitle: qsTr("Compress the file size of large photos.")
        }
    }
}
