import QtQuick
import Pelorin

// Highlights: a list of files whose sizes drop one after another, and the total saved.
Rectangle {
    id: showcase

    property color accent: AppPalette.accent
    property bool isActive: true
    // Each file: { name, scene, from, to } (scene: a placeholder scene number, sizes in MB).
    property var files: []

    readonly property real loopTime: clock.time % 6.4
    readonly property real fade: 1 - Showcase.smoothstep(Showcase.clamp01((loopTime - 5.6) / 0.6))
    readonly property real largest: {
        let m = 0
        for (const file of files)
            m = Math.max(m, file.from)
        return files.length > 0 ? m : 1
    }
    function progressOf(index) {
        return fade * Showcase.smoothstep(Showcase.clamp01((loopTime - 0.6 - 0.45 * index) / 0.9))
    }
    readonly property real saved: {
        let total = 0
        for (let i = 0; i < files.length; ++i)
            total += (files[i].from - files[i].to) * progressOf(i)
        return total
    }

    implicitWidth: 440
    implicitHeight: column.implicitHeight
    radius: 22
    color: AppPalette.ink(0.06, AppPalette.dark)
    border.width: 1
    border.color: AppPalette.ink(0.09, AppPalette.dark)

    Accessible.ignored: true
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    ShowcaseClock {
        id: clock
        isActive: showcase.isActive
        restingTime: 4.5
    }

    Column {
        id: column
        width: parent.width

        Repeater {
            model: showcase.files
            Column {
                id: entry
                required property var modelData
                required property int index
                readonly property real progress: showcase.progressOf(index)
                readonly property real size: modelData.from + progress * (modelData.to - modelData.from)
                readonly property bool finished: progress >= 1
                width: column.width

                Item {
                    width: parent.width
                    height: 68
                    ShowcasePhoto {
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        width: 44
                        height: 44
                        radius: 10
                        placeholder: entry.modelData.scene
                    }
                    Column {
                        x: 16 + 44 + 14
                        width: parent.width - x - 14 - sizeText.width - 16
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        Text {
                            width: parent.width
                            text: entry.modelData.name
                            font: AppFont.of(15, Font.Medium)
                            color: AppPalette.ink(1, AppPalette.dark)
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        Item {
                            id: track
                            width: parent.width
                            height: 4
                            Rectangle {
                                anchors.fill: parent
                                radius: 2
                                color: AppPalette.ink(0.08, AppPalette.dark)
                            }
                            Rectangle {
                                width: Math.max(0, entry.size * track.width / showcase.largest)
                                height: 4
                                radius: 2
                                color: entry.finished ? showcase.accent : AppPalette.ink(0.7, AppPalette.dark)
                            }
                        }
                    }
                    Row {
                        id: sizeText
                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(64, implicitWidth)
                        layoutDirection: Qt.RightToLeft
                        spacing: 3
                        Text {
                            text: qsTr("MB")
                            font: AppFont.of(15, Font.DemiBold)
                            color: entry.finished ? AppPalette.ink(1, AppPalette.dark) : AppPalette.ink(0.75, AppPalette.dark)
                        }
                        MonospacedDigitsText {
                            text: Showcase.megabytes(entry.size)
                            font: AppFont.of(15, Font.DemiBold)
                            color: entry.finished ? AppPalette.ink(1, AppPalette.dark) : AppPalette.ink(0.75, AppPalette.dark)
                        }
                    }
                }
                Rectangle {
                    x: 74
                    width: parent.width - 74
                    height: 1
                    color: AppPalette.ink(0.09, AppPalette.dark)
                }
            }
        }

        Item {
            width: parent.width
            height: 50
            opacity: showcase.files.length > 0 && showcase.progressOf(0) > 0 ? 1 : 0.4
            Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
            Row {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 18
                    height: 18
                    radius: 9
                    color: showcase.accent
                    TintedIcon {
                        anchors.centerIn: parent
                        width: 11
                        height: 11
                        symbol: "arrow.down.circle.fill"
                        color: "white"
                    }
                }
                MonospacedDigitsText {
                    text: L10n.format(qsTr("%@ saved"), [Showcase.megabytes(showcase.saved) + " " + qsTr("MB")])
                    font: AppFont.of(15, Font.DemiBold)
                    color: AppPalette.ink(1, AppPalette.dark)
                }
            }
        }
    }
}
