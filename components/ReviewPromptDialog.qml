import QtQuick
import Pelorin

// The desktop's answer to a review request: a short question with a link to the product page.
AlertDialog {
    id: dialog

    title: qsTr("Enjoying Pelorin?")
    message: qsTr("A rating on its store page helps other people find Pelorin.")

    actions: [
        AlertAction {
            text: qsTr("Not Now")
            role: AlertAction.Cancel
        },
        AlertAction {
            text: qsTr("Rate Pelorin")
            onTriggered: UrlOpener.open(AppConfiguration.productPage)
        }
    ]

    Connections {
        target: ReviewPrompt
        function onReviewRequested() { dialog.open() }
    }
}
