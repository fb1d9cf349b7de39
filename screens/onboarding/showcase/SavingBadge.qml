import QtQuick
import Pelorin

// The saving as a percent change ("-75%") on a capsule. It springs in when shown; `collapses`
// makes its width shrink to nothing while hidden, `springsOut` animates the hiding too.
Item {
    id: badge

    property real before: 1
    property real after: 1
    property bool shown: false
    property color fill: AppPalette.accent
    property color textColor: "white"
    property bool collapses: false
    property bool springsOut: false
    property int scaleOrigin: Item.Center

    // 0 hidden, 1 shown.
    property real amount: shown ? 1 : 0
    Behavior on amount {
        enabled: badge.shown || badge.springsOut
        // A spring of response 0.35 s, damping fraction 0.65.
        NumberAnimation { duration: 450; easing.type: Easing.OutBack; easing.overshoot: 1.6 }
    }

    implicitWidth: capsule.width * (collapses ? Math.max(0, Math.min(1, amount)) : 1)
    implicitHeight: 26
    width: implicitWidth
    height: 26

    Rectangle {
        id: capsule
        anchors.verticalCenter: parent.verticalCenter
        x: badge.collapses ? (badge.width - width) / 2 : 0
        width: text.implicitWidth + 20
        height: 26
        radius: 13
        color: badge.fill
        opacity: Math.max(0, Math.min(1, badge.amount))
        scale: (badge.collapses ? 0.5 : 0.6) + (badge.collapses ? 0.5 : 0.4) * badge.amount
        transformOrigin: badge.scaleOrigin

        Text {
            id: text
            anchors.centerIn: parent
            text: Showcase.change(badge.before, badge.after)
            font: AppFont.of(13, Font.Bold)
            color: badge.textColor
        }
    }
}
