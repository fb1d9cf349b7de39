import QtQuick
import Pelorin

// The three feature pages: bulk compression, large photos, and quality and resolution.
IllustrationPage {
    id: page

    property OnboardingModel model
    property bool isActive: true
    // "batch", "anySize" or "control".
    property string feature: "batch"

    onAction: model.advance()

    Item {
        id: body
        anchors.fill: parent

        Item {
            id: region
            objectName: "illustrationRegion"
            x: 24
            y: 8
            width: parent.width - 48
            height: Math.max(0, header.y - 28 - y)

            Loader {
                anchors.centerIn: parent
                sourceComponent: page.feature === "batch" ? batch : page.feature === "anySize" ? anySize : control
            }
            Component {
                id: batch
                BatchCompressionShowcase {
                    objectName: "illustration"
                    width: Math.min(region.width, OnboardingLayout.batchGridWidth(region.height))
                    height: implicitHeight
                    photos: [0, 1, 2, 3, 4, 5, 6, 7, 8]
                    accent: AppPalette.accent
                    isActive: page.isActive
                    columns: 3
                }
            }
            Component {
                id: anySize
                LargePhotoShowcase {
                    objectName: "illustration"
                    width: Math.min(330, region.width)
                    height: region.height
                    accent: AppPalette.accent
                    placeholder: 3
                    fromMegabytes: 38.4
                    toMegabytes: 5.6
                    isActive: page.isActive
                }
            }
            Component {
                id: control
                ControlShowcase {
                    objectName: "illustration"
                    width: Math.min(380, region.width)
                    height: region.height
                    accent: AppPalette.accent
                    isActive: page.isActive
                    originalMegabytes: 6.2
                    targetQuality: 0.6
                    targetResolution: 0.75
                }
            }
        }

        OnboardingHeader {
            id: header
            x: 24
            width: parent.width - 48
            y: body.height - 24 - height
            minimumScaleFactor: 0.8
            fitScale: Math.min(1, body.height / 640)
            title: page.feature === "batch" ? qsTr("Compress in bulk")
                 : page.feature === "anySize" ? qsTr("Large photos, too")
                 : qsTr("Set the quality and resolution")
            subtitle: page.feature === "batch" ? qsTr("Select multiple photos and shrink them in one go.")
                    : page.feature === "anySize" ? qsTr("Even photos that take up a lot of space can be compressed.")
                    : qsTr("Compress, then compare the result with the original before you save.")
        }
    }
}
