import QtQuick
import Pelorin

// A centred alert with a title, a message and its actions: two side by side, more stacked.
// Escape counts as the cancel action when there is one, and as the only action of a one-button
// alert (its acknowledgement); an alert offering a choice without a cancel stays until the
// user picks one. Its default button has the keyboard when it opens, so Enter chooses it: the
// first plain action, else the cancel one, never a destructive one. Screen readers hear its
// title as the dialog's name and its message as text.
PresentedLayer {
    id: alert

    property string message
    property list<AlertAction> actions
    readonly property real cardWidth: 270
    readonly property alias contentItem: column

    // Two actions side by side when both labels fit in half the width, else stacked (a
    // label cut short would hide what the button does).
    readonly property bool sideBySide: actions.length === 2 && fitsHalf(actions[0].text) && fitsHalf(actions[1].text)
    function fitsHalf(text) {
        return labelMetrics.advanceWidth(text) <= cardWidth / 2 - 16
    }
    readonly property FontMetrics labelMetrics: FontMetrics { font: AppFont.of(17, Font.DemiBold) }
    // What Escape stands for, or null.
    property AlertAction escapeAction: {
        for (let i = 0; i < actions.length; ++i)
            if (actions[i].role === AlertAction.Cancel)
                return actions[i]
        return actions.length === 1 ? actions[0] : null
    }
    // The action whose button has the keyboard at first, or null.
    readonly property AlertAction defaultAction: {
        for (let i = 0; i < actions.length; ++i)
            if (actions[i].role === AlertAction.Default)
                return actions[i]
        for (let j = 0; j < actions.length; ++j)
            if (actions[j].role === AlertAction.Cancel)
                return actions[j]
        return null
    }

    dimColor: Qt.rgba(0, 0, 0, 0.3)
    closesOnEscape: escapeAction !== null
    initialFocusItem: {
        const index = defaultAction ? actionIndex(defaultAction) : -1
        return index >= 0 && index < buttons.count ? buttons.itemAt(index) : column
    }
    function actionIndex(action) {
        for (let i = 0; i < actions.length; ++i)
            if (actions[i] === action)
                return i
        return -1
    }

    panel.width: cardWidth
    panel.height: column.implicitHeight
    panel.x: (alert.width - panel.width) / 2
    panel.y: (alert.height - panel.height) / 2
    panel.opacity: fade
    panel.scale: zoom
    property real fade: 1
    property real zoom: 1

    function trigger(action) {
        close()
        action.triggered()
    }

    // Escape closes without a button: that is the escape action.
    property bool triggeredByButton: false
    onAboutToShow: triggeredByButton = false
    onClosed: {
        if (!triggeredByButton && escapeAction)
            escapeAction.triggered()
    }

    enter: ParallelAnimation {
        NumberAnimation { target: alert; property: "fade"; from: 0; to: 1; duration: 200 }
        NumberAnimation { target: alert; property: "zoom"; from: ReduceMotion.enabled ? 1 : 1.1; to: 1; duration: 200; easing.type: Easing.OutCubic }
    }
    exit: NumberAnimation { target: alert; property: "fade"; to: 0; duration: 150 }

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: SystemColors.material
    }

    Column {
        id: column
        width: parent.width
        // Enter on the alert itself (no button focused) answers as Escape does: never the
        // destructive choice. A focused button takes Enter itself.
        focus: true
        Keys.onPressed: event => {
            if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && alert.escapeAction) {
                event.accepted = true
                alert.triggeredByButton = true
                alert.trigger(alert.escapeAction)
            }
        }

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
                objectName: "alertMessage"
                width: parent.width - 32
                visible: alert.message.length > 0
                text: alert.message
                Accessible.role: Accessible.StaticText
                Accessible.name: text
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
                id: buttons
                model: alert.actions
                delegate: PressableBase {
                    id: button
                    required property AlertAction modelData
                    required property int index
                    objectName: "alertAction" + index
                    width: alert.sideBySide ? alert.cardWidth / 2 : alert.cardWidth
                    height: 44
                    text: modelData.text
                    focusRingOutset: -2
                    focusRingRadius: 6
                    onClicked: {
                        alert.triggeredByButton = true
                        alert.trigger(modelData)
                    }

                    background: Rectangle {
                        color: button.pressed ? SystemColors.separator
                             : button.hovered ? Qt.rgba(SystemColors.separator.r, SystemColors.separator.g, SystemColors.separator.b,
                                                        SystemColors.separator.a * 0.4)
                             : "transparent"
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
