import QtQuick
import Pelorin

// A button in the pressed-button style: only its label reacts, shrinking to 0.97 and fading
// to 0.88 while pressed (and to 0.94 under the pointer). A disabled button is never pressed or
// hovered, so it keeps its resting look.
PressableBase {
    id: control

    // 0 at rest, 1 pressed; a slightly underdamped ease stands in for the springy response.
    property real pressAmount: control.pressed ? 1 : 0
    Behavior on pressAmount {
        NumberAnimation { duration: 250; easing.type: Easing.OutBack; easing.overshoot: 0.6 }
    }

    background: null
    padding: 0
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    Binding {
        target: control.contentItem
        property: "scale"
        value: 1 - 0.03 * control.pressAmount
    }
    Binding {
        target: control.contentItem
        property: "opacity"
        value: 1 - 0.12 * control.pressAmount - (control.enabled && control.hovered && !control.pressed ? 0.06 : 0)
    }
}
