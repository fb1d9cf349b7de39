import QtQuick
import QtQuick.Templates as T
import Pelorin

// The keep-date switch of the results: a 51 × 31 capsule whose knob slides right and whose
// track takes the tint.
T.Switch {
    id: control

    property color tint: AppPalette.accent

    implicitWidth: 51
    implicitHeight: 31
    padding: 0
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.onPressAction: { toggle(); toggled() }
    Accessible.onToggleAction: { toggle(); toggled() }
    Keys.onReturnPressed: { toggle(); toggled() }
    Keys.onEnterPressed: { toggle(); toggled() }

    HoverHandler { cursorShape: Qt.PointingHandCursor }

    indicator: Rectangle {
        width: 51
        height: 31
        radius: height / 2
        color: control.checked ? control.tint : SystemColors.switchTrack
        border.width: control.visualFocus ? 2 : 0
        border.color: SystemColors.tint
        Behavior on color { ColorAnimation { duration: ReduceMotion.enabled ? 0 : 200 } }

        Rectangle {
            width: 27
            height: 27
            radius: height / 2
            y: 2
            x: control.checked ? parent.width - width - 2 : 2
            color: "white"
            border.width: 0.5
            border.color: Qt.rgba(0, 0, 0, 0.04)
            Behavior on x { NumberAnimation { duration: ReduceMotion.enabled ? 0 : 200; easing.type: Easing.OutCubic } }
        }
    }
    contentItem: null
}
