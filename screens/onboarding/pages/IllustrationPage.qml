import QtQuick
import Pelorin

// The frame of the welcome, highlights and feature pages: a body that does not scroll, with
// the primary button under it.
Item {
    id: page

    property string buttonTitle: qsTr("Continue")
    default property alias body: bodyArea.data
    readonly property alias bodyHeight: bodyArea.height
    signal action()

    Item {
        id: bodyArea
        objectName: "pageBody"
        width: parent.width
        height: Math.max(0, page.height - button.height - 12)
    }

    OnboardingPrimaryButton {
        id: button
        objectName: "primaryButton"
        x: 24
        width: parent.width - 48
        y: page.height - height - 12
        title: page.buttonTitle
        onActivated: page.action()
    }
}
