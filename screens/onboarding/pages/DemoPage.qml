import QtQuick
import Pelorin

// The last page: one of the user's own photos next to its compressed copy, with both sizes;
// a placeholder while the demo is still being made.
OnboardingPage {
    id: page

    property OnboardingModel model
    property bool isActive: true

    alignment: Qt.AlignTop

    Column {
        width: parent.width
        spacing: 24

        OnboardingHeader {
            width: parent.width
            title: qsTr("See it on your own photo")
            subtitle: qsTr("One of your photos, compressed on this device. Drag to compare the original and the compressed version.")
        }

        Item {
            id: demoArea
            width: parent.width
            height: page.model && page.model.hasDemo ? comparison.height : loading.height

            DemoLoadingView {
                id: loading
                objectName: "demoLoading"
                width: parent.width
                opacity: page.model && page.model.hasDemo ? 0 : 1
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: 450; easing.type: Easing.OutCubic } }
            }

            Loader {
                id: comparison
                objectName: "demoComparison"
                width: parent.width
                active: page.model && page.model.hasDemo
                opacity: active ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 450; easing.type: Easing.OutCubic } }
                sourceComponent: Column {
                    width: demoArea.width
                    spacing: 24
                    BeforeAfterView {
                        objectName: "beforeAfter"
                        width: parent.width
                        demo: page.model.demo
                    }
                    SizeComparison {
                        width: parent.width
                        demo: page.model.demo
                    }
                }
            }
        }
    }

    footer: OnboardingPrimaryButton {
        objectName: "primaryButton"
        width: parent.width
        title: qsTr("Continue")
        isEnabled: page.model ? page.model.hasDemo : false
        onActivated: page.model.advance()
    }
}
