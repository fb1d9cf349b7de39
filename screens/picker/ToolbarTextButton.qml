import QtQuick
import QtQuick.Templates as T
import Pelorin

// A text button of the navigation bar ("Deselect All", "Continue"): tinted, dimmed while
// pressed, grey while disabled.
T.AbstractButton {
    id: control

    property int weight: Font.Normal

    implicitWidth: label.implicitWidth
    implicitHeight: 44
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: if (enabled) clicked()
    Keys.onReturnPressed: if (enabled) clicked()
    Keys.onEnterPressed: if (enabled) clicked()

    HoverHandler {
        enabled: control.enabled
        cursorShape: Qt.PointingHandCursor
    }

    contentItem: Text {
        id: label
        text: control.text
        font: AppFont.of(17, control.weight)
        color: control.enabled ? SystemColors.tint : SystemColors.tertiaryLabel
        opacity: control.pressed ? 0.5 : (control.hovered ? 0.8 : 1)
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    // Keyboard focus shows as a ring.
    background: Rectangle {
        visible: control.visualFocus
        radius: 6
        color: "transparent"
        border.width: 2
        border.color: SystemColors.tint
        anchors.margins: -2
    }
}
