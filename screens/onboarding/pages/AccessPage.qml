import QtQuick
import Pelorin

// Asks for access to the photo library, saying why and what stays private.
OnboardingPage {
    id: page

    property OnboardingModel model
    property bool isActive: true
    // Set by the first "Allow Access" and never reset: the page is left right after.
    property bool requesting: false

    alignment: Qt.AlignTop

    function allowAccess() {
        if (page.requesting)
            return
        page.requesting = true
        const model = page.model
        model.requestAuthorization().then(function(status) {
            model.authorization = status
            model.startDemoScanIfNeeded()
            model.advance()
        })
    }

    Column {
        width: parent.width
        spacing: 32

        OnboardingHeader {
            width: parent.width
            title: qsTr("Allow access to your photos")
            subtitle: qsTr("Pelorin needs access to open the photos you choose and save the compressed copies to your library.")
        }

        PickAndSaveShowcase {
            objectName: "illustration"
            width: Math.min(250, parent.width)
            height: implicitHeight
            anchors.horizontalCenter: parent.horizontalCenter
            accent: AppPalette.accent
            isActive: page.isActive
            photos: [2, 3, 4, 5, 6, 7, 8, 9, 10]
            picks: [1, 3, 8]
        }

        Column {
            width: parent.width
            spacing: 18
            AccessInfoRow {
                width: parent.width
                symbol: "lock"
                heading: qsTr("Stays on your device")
                text: qsTr("Photos are compressed on this device and never uploaded.")
            }
            AccessInfoRow {
                width: parent.width
                symbol: "hand.raised"
                heading: qsTr("You stay in control")
                text: qsTr("Nothing is deleted unless you choose to.")
            }
        }
    }

    footer: [
        OnboardingPrimaryButton {
            objectName: "allowAccessButton"
            width: parent.width
            title: qsTr("Allow Access")
            isEnabled: !page.requesting
            onActivated: page.allowAccess()
        },
        OnboardingSecondaryButton {
            objectName: "notNowButton"
            width: parent.width
            title: qsTr("Not Now")
            enabled: !page.requesting
            onActivated: page.model.advance()
        }
    ]
}
