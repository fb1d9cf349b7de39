import QtQuick
import QtQuick.Controls
import Pelorin

// A centred alert with a title, a message and its actions: two side by side, more stacked.
// Escape counts as the cancel action when there is one.
Popup {
    id: alert

    property string title
    property string message
    property list<AlertAction> actions

    readonly property bool sideBySide: actions.length === 2

    parent: Overlay.overlay
    modal: true
    dim: true
    focus: true
    padding: 0
    width: 270
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    closePolicy: hasCancel() ? Popup.CloseOnEscape : Popup.NoAutoClose

    function hasCancel() {
        for (let i = 0; i < actions.length; ++i)
            if (actions[i].role === AlertAction.Cancel)
                return true
        return false
    }
    function trigger(action) {
        close()
        action.triggered()
    }

    // Escape closes without a button: that is the cancel action.
    property bool triggeredByButton: false
    onAboutToShow: triggeredByButton = false
    onClosed: {
        if (triggeredByButton)
            return
        for (let i = 0; i < actions.length; ++i)
            if (actions[i].role === AlertAction.Cancel)
                actions[i].triggered()
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200 }
        NumberAnimation { property: "scale"; from: ReduceMotion.enabled ? 1 : 1.1; to: 1; duration: 200; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; to: 0; duration: 150 }
    }

    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.3) }

    background: Rectangle {
        radius: 14
        color: SystemColors.material
    }

    contentItem: Column {
        Column {
            width: parent.width
            topPadding: 19
            bottomPadding: 19
            leftPadding: 16
            rightPadding: 16
            spacing: 4

            Text {
                objectName: "alertTitle"
                width: parent.width - 32
                text: alert.title
                font: AppFont.of(17, Font.DemiBold)
                color: SystemColors.label
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Text {
                width: parent.width - 32
                visible: alert.message.length > 0
                text: alert.message
                font: AppFont.of(13)
                color: SystemColors.label
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }

        Grid {
            width: parent.width
            columns: alert.sideBySide ? 2 : 1

            Repeater {
                model: alert.actions
                delegate: AbstractButton {
                    id: button
                    required property AlertAction modelData
                    required property int index
                    objectName: "alertAction" + index
                    width: alert.sideBySide ? alert.width / 2 : alert.width
                    height: 44
                    text: modelData.text
                    onClicked: {
                        alert.triggeredByButton = true
                        alert.trigger(modelData)
                    }

                    background: Rectangle {
                        color: button.pressed ? SystemColors.separator : "transparent"
                        Rectangle {
                            anchors { left: parent.left; right: parent.right; top: parent.top }
                            height: 1
                            color: SystemColors.separator
                        }
                        Rectangle {
                            visible: alert.sideBySide && button.index === 1
                            anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
                            width: 1
                            color: SystemColors.separator
                        }
                    }
                    contentItem: Text {
                        text: button.modelData.text
                        font: AppFont.of(17, button.modelData.role === AlertAction.Cancel ? Font.DemiBold : Font.Normal)
                        color: button.modelData.role === AlertAction.Destructive ? "#ff3b30" : SystemColors.tint
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
