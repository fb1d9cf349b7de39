import QtQuick
import Pelorin

// The picker's alerts, one at a time, following the model's notice: the offer to download a
// photo that is not on this device, and how a download ended. Closing any of them clears the
// notice.
Item {
    id: alerts

    property PhotoPickerModel model
    readonly property int kind: model ? model.notice.kind : PickerNoticeKind.None

    function follow(alert, shown) {
        if (shown && !alert.opened)
            alert.open()
        else if (!shown && alert.shown)
            alert.close()
    }
    onKindChanged: {
        follow(downloadAlert, kind === PickerNoticeKind.Download)
        follow(downloadedAlert, kind === PickerNoticeKind.Downloaded)
        follow(failedAlert, kind === PickerNoticeKind.Failed)
    }

    readonly property string notOnDevice: qsTr("This photo is probably not stored on-device and needs to be downloaded before using it.")

    AlertDialog {
        id: downloadAlert
        objectName: "downloadAlert"
        title: qsTr("Message")
        message: alerts.notOnDevice
        actions: [
            AlertAction {
                text: qsTr("Download")
                onTriggered: {
                    const photo = alerts.model.notice.photo
                    alerts.model.closeNotice()
                    if (photo)
                        alerts.model.download(photo)
                }
            },
            AlertAction {
                text: qsTr("Cancel")
                role: AlertAction.Cancel
                onTriggered: alerts.model.closeNotice()
            }
        ]
    }

    AlertDialog {
        id: downloadedAlert
        objectName: "downloadedAlert"
        title: qsTr("Message")
        message: qsTr("Download finished, you can use the photo now")
        actions: [
            AlertAction {
                text: qsTr("OK")
                role: AlertAction.Cancel
                onTriggered: alerts.model.closeNotice()
            }
        ]
    }

    AlertDialog {
        id: failedAlert
        objectName: "failedAlert"
        title: qsTr("Error")
        message: alerts.notOnDevice
        actions: [
            AlertAction {
                text: qsTr("OK")
                role: AlertAction.Cancel
                onTriggered: alerts.model.closeNotice()
            }
        ]
    }
}
