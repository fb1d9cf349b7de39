import QtQuick
import Pelorin

// The page's way forward: a full-width capsule in the ink colour, paler while disabled.
PressableButtonStyle {
    id: control

    property string title
    property bool isEnabled: true
    signal activated()

    enabled: isEnabled
    implicitHeight: 56
    height: 56
    focusPolicy: Qt.StrongFocus
    text: title
    // The base's one focus ring, around the capsule.
    focusRingRadius: height / 2

    Accessible.role: Accessible.Button
    Accessible.name: title
    // The base turns Space, Enter and the accessibility press action into clicked().
    onClicked: activate()

    function activate() {
        if (!control.enabled)
            return
        Haptics.play(Haptics.ImpactSoft)
        control.activated()
    }

    HoverHandler { cursorShape: control.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor }

    contentItem: Rectangle {
        radius: height / 2
        color: AppPalette.ink(control.isEnabled ? 1 : 0.25, AppPalette.dark)
        Behavior on color { ColorAnimation { duration: 200; easing.type: Easing.OutCubic } }

        // A hovered button lightens a little, as desktop buttons do.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: AppPalette.appBackground
            opacity: control.hovered && control.enabled && !control.pressed ? 0.08 : 0
        }
        Text {
            anchors.fill: parent
            leftPadding: 16
            rightPadding: 16
            text: control.title
            font: AppFont.of(17, Font.DemiBold)
            color: AppPalette.appBackground
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }
}
