import QtQuick
import Pelorin

// Large photos: one big photo is scanned top to bottom while its size counts down.
Item {
    id: showcase

    property color accent: AppPalette.accent
    property int placeholder: 3
    property var image: null
    property real fromMegabytes: 38.4
    property real toMegabytes: 5.6
    property bool isActive: true

    readonly property real loopTime: clock.time % 5.4
    readonly property real fadeIn: Showcase.smoothstep(Showcase.clamp01(loopTime / 0.3))
    readonly property real fadeOut: Showcase.smoothstep(Showcase.clamp01((loopTime - 4.7) * 2))
    readonly property bool compressing: loopTime > 0.8 && loopTime < 2.6
    readonly property bool done: loopTime > 2.6
    readonly property real progress: Showcase.smoothstep(Showcase.clamp01((loopTime - 0.8) / 1.8))

    // Width to height 0.82, fitted.
    readonly property real cardWidth: Math.max(0, Math.min(width, height * 0.82))
    readonly property real cardHeight: cardWidth / 0.82

    implicitWidth: 330
    implicitHeight: 330 / 0.82
    Accessible.ignored: true
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    ShowcaseClock {
        id: clock
        isActive: showcase.isActive
        restingTime: 4.0
    }

    Item {
        id: card
        anchors.centerIn: parent
        width: showcase.cardWidth
        height: showcase.cardHeight
        scale: 1.02 - 0.05 * showcase.progress
        opacity: Math.min(showcase.fadeIn, 1 - showcase.fadeOut)

        SoftShadow {
            anchors.fill: parent
            anchors.margins: -margin
            radius: 20
            offsetY: 12
            cornerRadius: 22
            color: Qt.rgba(0, 0, 0, 0.4)
        }
        Item {
            anchors.fill: parent
            clip: true   // the scan line's glow; the corners are rounded by the photo and the shade
            ShowcasePhoto {
                anchors.fill: parent
                placeholder: showcase.placeholder
                image: showcase.image
                radius: 22
            }
            ScanLine {
                anchors.fill: parent
                position: showcase.progress
                visible: showcase.compressing
            }
            Rectangle {
                anchors.fill: parent
                radius: 22
                gradient: Gradient {
                    GradientStop { position: 0.5; color: Qt.rgba(0, 0, 0, 0) }
                    GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.65) }
                }
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: 22
            color: "transparent"
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.12)
        }

        Column {
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.margins: 18
            spacing: 2
            Text {
                text: showcase.compressing ? qsTr("Compressing") : showcase.done ? qsTr("Compressed") : qsTr("Original")
                font: AppFont.of(13, Font.DemiBold)
                color: Qt.rgba(1, 1, 1, 0.7)
            }
            Row {
                spacing: 10
                Row {
                    spacing: 4
                    MonospacedDigitsText {
                        id: value
                        text: Showcase.megabytes(showcase.fromMegabytes + showcase.progress * (showcase.toMegabytes - showcase.fromMegabytes))
                        font: { const f = AppFont.of(44, Font.Bold); f.letterSpacing = -1; return f }
                        color: "white"
                    }
                    Text {
                        anchors.baseline: value.baseline
                        text: qsTr("MB")
                        font: AppFont.of(20, Font.DemiBold)
                        color: Qt.rgba(1, 1, 1, 0.7)
                    }
                }
                SavingBadge {
                    anchors.verticalCenter: parent.verticalCenter
                    before: showcase.fromMegabytes
                    after: showcase.toMegabytes
                    shown: showcase.done
                    fill: showcase.accent
                    scaleOrigin: Item.Left
                }
            }
        }
    }
}
