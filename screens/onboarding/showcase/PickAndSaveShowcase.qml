import QtQuick
import Pelorin

// Photo access: the grid dims except the picked photos, the picks are ticked one by one, each
// then shrinks into its slot as its tick turns to the accent colour, and "Photos Saved" pops in.
Item {
    id: showcase

    property color accent: AppPalette.accent
    property bool isActive: true
    // Placeholder photo numbers; the grid shows the first nine.
    property var photos: [2, 3, 4, 5, 6, 7, 8, 9, 10]
    property var picks: [1, 3, 8]

    readonly property real loopTime: clock.time % 5.6
    readonly property real fade: 1 - Showcase.smoothstep(Showcase.clamp01((loopTime - 4.9) * 2))
    readonly property real dim: Showcase.smoothstep(Showcase.clamp01((loopTime - 0.4) / 0.4)) * fade
    readonly property real cellSide: Math.max(0, (width - 12) / 3)

    implicitWidth: 250
    implicitHeight: 3 * cellSide + 12 + 14 + 34
    Accessible.ignored: true
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    ShowcaseClock {
        id: clock
        isActive: showcase.isActive
        restingTime: 3.6
    }

    Grid {
        id: grid
        columns: 3
        spacing: 6
        Repeater {
            model: 9
            Item {
                id: cell
                required property int index
                readonly property int pick: showcase.picks.indexOf(index)
                readonly property bool picked: pick >= 0
                readonly property real selected: picked ? Showcase.easeOutBack(Showcase.clamp01((showcase.loopTime - 0.6 - 0.35 * pick) / 0.35)) : 0
                readonly property real saving: picked ? Showcase.easeOutBack(Showcase.clamp01(2 * (showcase.loopTime - 1.9 - 0.3 * pick))) : 0
                width: showcase.cellSide
                height: showcase.cellSide

                DashedOutline {
                    anchors.fill: parent
                    radius: 12
                    lineWidth: 1.2
                    dash: 4
                    color: AppPalette.ink(0.35, AppPalette.dark)
                    opacity: showcase.fade * Math.min(cell.saving, 1)
                    visible: opacity > 0
                }
                ShowcasePhoto {
                    anchors.fill: parent
                    radius: 12
                    placeholder: cell.index < showcase.photos.length ? showcase.photos[cell.index] : 0
                    scale: 1 - 0.2 * showcase.fade * cell.saving
                    opacity: cell.picked ? 1 : 1 - 0.55 * showcase.dim
                }
                CheckBadge {
                    anchors.top: parent.top
                    anchors.right: parent.right
                    anchors.margins: 5
                    accent: showcase.accent
                    done: cell.saving > 0.5
                    scale: Math.max(cell.selected, 0)
                    opacity: showcase.fade
                    visible: scale > 0
                }
            }
        }
    }

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: grid.height + 14
        width: savedRow.implicitWidth + 28
        height: 34
        radius: 17
        color: AppPalette.ink(0.1, AppPalette.dark)
        scale: 0.9 + 0.1 * Showcase.easeOutBack(Showcase.clamp01((showcase.loopTime - 3) / 0.4))
        opacity: showcase.fade * Showcase.smoothstep(Showcase.clamp01(4 * (showcase.loopTime - 3)))
        visible: opacity > 0
        Row {
            id: savedRow
            anchors.centerIn: parent
            spacing: 8
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 17
                height: 17
                radius: 8.5
                color: showcase.accent
                TintedIcon {
                    anchors.centerIn: parent
                    width: 10
                    height: 10
                    symbol: "checkmark"
                    color: "white"
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Photos Saved")
                font: AppFont.of(14, Font.DemiBold)
                color: AppPalette.ink(1, AppPalette.dark)
            }
        }
    }
}
