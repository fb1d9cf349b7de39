import QtQuick
import Pelorin

// Welcome: a photo pops smaller inside its old outline, the two behind it tuck in, a ring
// pulses, the size counts down and the saving springs in; then everything eases back.
Item {
    id: showcase

    property color accent: AppPalette.accent
    property real fromMegabytes: 4.8
    property real toMegabytes: 1.2
    property bool celebrates: false
    property bool isActive: true
    property real shrunkScale: 0.64

    readonly property real loopTime: clock.time % 5.2
    readonly property real b: Showcase.clamp01((loopTime - 0.7) / 0.9)
    readonly property real d: Showcase.clamp01((loopTime - 0.85) / 0.9)
    readonly property real f: Showcase.smoothstep(Showcase.clamp01((loopTime - 4.2) / 0.7))
    readonly property real g: 1 - f
    readonly property real shrink: Showcase.easeOutBack(b) * g
    readonly property real tuck: Showcase.easeOutBack(d) * g
    readonly property real ring: Showcase.clamp01((loopTime - 1.45) / 0.8)
    readonly property real squash: Math.sin(Math.PI * b) * g
    readonly property real counter: Showcase.smoothstep(Showcase.clamp01((loopTime - 0.7) / 1.1)) * g
    readonly property bool badgeShown: loopTime > 1.7 && loopTime < 4.2

    readonly property real cw: Math.max(0, Math.min(0.62 * width, 0.624 * height))
    readonly property real ch: cw / 0.8
    readonly property real k: 1 - shrink * (1 - shrunkScale)
    readonly property real megabytes: fromMegabytes + counter * (toMegabytes - fromMegabytes)

    Accessible.ignored: true
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    ShowcaseClock {
        id: clock
        isActive: showcase.isActive
        restingTime: 3.0
    }

    component BackPhoto: Item {
        property alias placeholder: photo.placeholder
        property real side: 1
        width: showcase.cw
        height: showcase.ch
        x: (showcase.width - width) / 2 + side * 0.2 * showcase.cw * (1 - 0.22 * showcase.tuck)
        y: (showcase.height - height) / 2 + 0.03 * showcase.cw
        scale: (1 - 0.22 * showcase.tuck) * 0.88
        ShowcasePhoto {
            id: photo
            anchors.fill: parent
            radius: 26
        }
    }

    BackPhoto { placeholder: 1; side: -1; rotation: -8; opacity: 0.5 }
    BackPhoto { placeholder: 2; side: 1; rotation: 7; opacity: 0.7 }

    DashedOutline {
        anchors.centerIn: parent
        width: showcase.cw
        height: showcase.ch
        radius: 26
        lineWidth: 1.5
        dash: 6
        color: AppPalette.ink(0.4, AppPalette.dark)
        opacity: Math.min(1.6 * showcase.shrink, 1)
        visible: opacity > 0
    }

    Rectangle {
        anchors.centerIn: parent
        width: showcase.k * showcase.cw
        height: showcase.k * showcase.ch
        radius: 26 * showcase.k
        color: "transparent"
        border.color: showcase.accent
        border.width: 2
        scale: 1 + 0.35 * showcase.ring
        opacity: showcase.ring > 0 && showcase.ring < 1 ? (1 - showcase.ring) * 0.8 * (1 - showcase.f) : 0
        visible: opacity > 0
    }

    Item {
        id: front
        anchors.centerIn: parent
        width: showcase.cw
        height: showcase.ch
        transform: Scale {
            origin.x: front.width / 2
            origin.y: front.height / 2
            xScale: showcase.k - 0.05 * showcase.squash
            yScale: showcase.k + 0.03 * showcase.squash
        }
        SoftShadow {
            anchors.fill: parent
            anchors.margins: -margin
            radius: 28
            offsetY: 18
            cornerRadius: 26
            color: Qt.rgba(0, 0, 0, 0.55)
        }
        ShowcasePhoto {
            anchors.fill: parent
            placeholder: 0
            radius: 26
        }
        Rectangle {
            anchors.fill: parent
            radius: 26
            color: "transparent"
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.14)
        }
    }

    CornerBrackets {
        anchors.centerIn: parent
        width: showcase.k * showcase.cw + 20
        height: showcase.k * showcase.ch + 20
        color: showcase.accent
        lineWidth: 3.5
        opacity: Math.min(2 * showcase.shrink, 1)
        visible: opacity > 0
    }

    Sparks {
        anchors.centerIn: parent
        width: 1.5 * showcase.cw
        height: 1.2 * showcase.ch
        visible: showcase.celebrates
        progress: showcase.ring
        accent: showcase.accent
        ink: AppPalette.ink(1, AppPalette.dark)
        opacity: 1 - showcase.f
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        y: showcase.height / 2 + showcase.k * showcase.ch / 2 - height / 2
        spacing: 8
        ShowcasePill {
            megabytes: showcase.megabytes
        }
        SavingBadge {
            before: showcase.fromMegabytes
            after: showcase.toMegabytes
            shown: showcase.badgeShown
            collapses: true
            springsOut: true
            fill: showcase.accent
        }
    }
}
