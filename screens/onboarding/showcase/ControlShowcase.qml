import QtQuick
import Pelorin

// Control: the quality and resolution sliders move to their targets, the button is pressed,
// and the photo shrinks to the new resolution while its size drops to the estimate.
Item {
    id: showcase

    property color accent: AppPalette.accent
    property bool isActive: true
    property real originalMegabytes: 6.2
    property real targetQuality: 0.6
    property real targetResolution: 0.75

    readonly property real loopTime: clock.time % 7.6
    readonly property real e: Showcase.smoothstep(Showcase.clamp01((loopTime - 3.45) / 1.2))
    readonly property bool compressing: loopTime > 3.45 && loopTime < 4.65
    readonly property bool done: loopTime > 4.65
    readonly property real g: 1 - Showcase.smoothstep(Showcase.clamp01((loopTime - 6.8) / 0.6))
    readonly property real a: Showcase.smoothstep(Showcase.clamp01(loopTime / 0.3))
    readonly property real beta: Math.min(a, g)
    readonly property real quality: 1 - g * Showcase.smoothstep(Showcase.clamp01(loopTime - 0.6)) * (1 - targetQuality)
    readonly property real resolution: 1 - g * (1 - targetResolution) * Showcase.smoothstep(Showcase.clamp01(loopTime - 1.9))
    readonly property real sigma: 1 - e * (1 - targetResolution)
    readonly property real estimate: originalMegabytes * targetResolution * targetResolution * (0.18 + 0.82 * targetQuality * targetQuality)
    readonly property real pressDip: {
        const delta = 4 * (loopTime - 3.2)
        return delta <= 0 ? 1 : 1 + 0.05 * Math.sin(-Math.PI * Math.min(delta, 1))
    }
    readonly property real buttonFill: 1 - Showcase.smoothstep(Showcase.clamp01((loopTime - 4.8) / 0.4))

    implicitWidth: 380
    implicitHeight: 520
    Accessible.ignored: true
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    ShowcaseClock {
        id: clock
        isActive: showcase.isActive
        restingTime: 5.6
    }

    component SliderRow: Column {
        id: row
        property string title
        property real value
        property string suffix
        width: parent.width
        spacing: 8
        Item {
            width: parent.width
            height: titleText.implicitHeight
            Text {
                id: titleText
                text: row.title
                font: AppFont.of(14, Font.DemiBold)
                color: AppPalette.ink(1, AppPalette.dark)
            }
            MonospacedDigitsText {
                anchors.right: parent.right
                text: Math.round(row.value * 100) + row.suffix
                font: AppFont.of(14, Font.DemiBold)
                color: AppPalette.ink(0.7, AppPalette.dark)
            }
        }
        Item {
            id: track
            width: parent.width
            height: 18
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: 4
                radius: 2
                color: AppPalette.ink(0.14, AppPalette.dark)
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, row.value * track.width)
                height: 4
                radius: 2
                color: showcase.accent
            }
            Item {
                x: row.value * (track.width - 18)
                width: 18
                height: 18
                SoftShadow {
                    anchors.fill: parent
                    anchors.margins: -margin
                    radius: 3
                    offsetY: 1
                    cornerRadius: 9
                    color: Qt.rgba(0, 0, 0, 0.3)
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 9
                    color: "white"
                }
            }
        }
    }

    Item {
        id: stage
        width: parent.width
        height: Math.max(0, showcase.height - card.height - button.height - 28)
        readonly property real side: Math.max(0, Math.min(4 * height / 3, width))

        DashedOutline {
            anchors.centerIn: parent
            width: stage.side
            height: 0.75 * stage.side
            radius: 20
            lineWidth: 1.5
            dash: 6
            color: AppPalette.ink(0.35, AppPalette.dark)
            opacity: showcase.beta * Math.min(12 * (1 - showcase.sigma), 1)
            visible: opacity > 0
        }

        Item {
            id: photo
            anchors.centerIn: parent
            width: showcase.sigma * stage.side
            height: showcase.sigma * 0.75 * stage.side
            opacity: showcase.beta

            SoftShadow {
                anchors.fill: parent
                anchors.margins: -margin
                radius: 20
                offsetY: 12
                cornerRadius: 20
                color: Qt.rgba(0, 0, 0, 0.45)
            }
            // Drawn at full size and scaled, so the scene is not repainted for its size; its
            // corners are rounded for the size it is shown at.
            Item {
                width: stage.side
                height: 0.75 * stage.side
                scale: showcase.sigma
                transformOrigin: Item.TopLeft
                clip: showcase.compressing
                ShowcasePhoto {
                    anchors.fill: parent
                    placeholder: 5
                    radius: 20 / Math.max(showcase.sigma, 0.01)
                }
                ScanLine {
                    anchors.fill: parent
                    position: showcase.e
                    visible: showcase.compressing
                }
            }
            ShowcasePill {
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.margins: 10
                text: Showcase.pixelSize(showcase.resolution)
            }
            Row {
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.margins: 10
                spacing: 6
                ShowcasePill {
                    megabytes: showcase.originalMegabytes + showcase.e * (showcase.estimate - showcase.originalMegabytes)
                    tint: showcase.done ? showcase.accent : "transparent"
                }
                SavingBadge {
                    before: showcase.originalMegabytes
                    after: showcase.estimate
                    shown: showcase.done
                    fill: "white"
                    textColor: "black"
                    scaleOrigin: Item.Left
                }
            }
        }
    }

    Rectangle {
        id: card
        y: stage.height + 14
        width: parent.width
        height: sliders.implicitHeight + 32
        radius: 18
        color: AppPalette.ink(0.07, AppPalette.dark)
        border.width: 1
        border.color: AppPalette.ink(0.09, AppPalette.dark)
        Column {
            id: sliders
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 14
            SliderRow { title: qsTr("Quality"); value: showcase.quality; suffix: "" }
            SliderRow { title: qsTr("Resolution Resize"); value: showcase.resolution; suffix: "%" }
        }
    }

    Item {
        id: button
        y: card.y + card.height + 14
        width: parent.width
        height: 44
        scale: showcase.pressDip
        Rectangle {
            anchors.fill: parent
            radius: 22
            color: AppPalette.ink(0.12, AppPalette.dark)
        }
        CapsuleFill {
            objectName: "buttonFill"
            anchors.fill: parent
            fillWidth: showcase.e * parent.width
            color: showcase.accent
            opacity: showcase.buttonFill
            visible: fillWidth > 0
        }
        Text {
            anchors.centerIn: parent
            text: showcase.compressing ? qsTr("Compressing") : qsTr("Compress Photos")
            font: AppFont.of(15, Font.DemiBold)
            color: AppPalette.ink(1, AppPalette.dark)
        }
    }
}
