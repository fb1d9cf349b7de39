import QtQuick
import Pelorin

// The first page: a photo shrinking to a smaller file, and what the application does.
IllustrationPage {
    id: page

    property OnboardingModel model
    property bool isActive: true

    buttonTitle: qsTr("Get Started")
    onAction: model.advance()

    Item {
        id: body
        anchors.fill: parent
        readonly property real regionHeight: Math.max(0, header.y - 24)

        ShrinkingPhotoShowcase {
            objectName: "illustration"
            x: 24
            width: parent.width - 48
            height: Math.min(body.regionHeight, Math.min(body.height * 0.68, 520))
            y: (body.regionHeight - height) / 2
            accent: AppPalette.accent
            fromMegabytes: 4.8
            toMegabytes: 1.2
            celebrates: false
            isActive: page.isActive
            shrunkScale: 0.64
        }

        OnboardingHeader {
            id: header
            x: 24
            width: parent.width - 48
            y: body.height - 24 - height
            minimumScaleFactor: 0.8
            fitScale: Math.min(1, body.height / 640)
            title: qsTr("Compress and resize your photos")
            subtitle: qsTr("Compression happens on your device. You set the quality and resolution.")
        }
    }
}
