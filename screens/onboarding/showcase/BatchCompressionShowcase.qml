import QtQuick
import Pelorin

// Bulk compression: the photos are selected one by one, then compressed in a diagonal sweep
// from the top-left cell to the bottom-right one, while a ring counts the progress.
Item {
    id: showcase

    // Placeholder photo numbers, a whole number of rows of `columns`.
    property var photos: [0, 1, 2, 3, 4, 5, 6, 7, 8]
    property color accent: AppPalette.accent
    property bool isActive: true
    property int columns: 3

    readonly property int count: photos.length
    readonly property int rows: columns > 0 ? Math.ceil(count / columns) : 0
    readonly property real diagonals: Math.max(rows + columns - 2, 1)
    readonly property real loopTime: clock.time % 5.6
    readonly property real fade: 1 - Showcase.smoothstep(Showcase.clamp01((loopTime - 4.9) * 2))
    function compression(index) {
        const diagonal = Math.floor(index / columns) + index % columns
        return Showcase.clamp01(2 * (loopTime - 1.5 - 1.1 * diagonal / diagonals))
    }
    function selection(index) {
        return Showcase.easeOutBack(Showcase.clamp01((loopTime - 0.35 - 0.08 * index) / 0.35))
    }
    readonly property real overall: {
        if (count === 0)
            return 0
        let sum = 0
        for (let i = 0; i < count; ++i)
            sum += compression(i)
        return sum / count
    }
    readonly property real cellSide: columns > 0 ? Math.max(0, (width - 6 * (columns - 1)) / columns) : 0
    readonly property bool pillShown: loopTime > 1.3

    implicitWidth: 300
    implicitHeight: grid.height + 14 + 34
    Accessible.ignored: true
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    ShowcaseClock {
        id: clock
        isActive: showcase.isActive
        restingTime: 3.8
    }

    Grid {
        id: grid
        columns: Math.max(showcase.columns, 1)
        spacing: 6
        Repeater {
            model: showcase.columns > 0 ? showcase.rows * showcase.columns : 0
            Item {
                id: cell
                required property int index
                readonly property real compressed: showcase.compression(index)
                readonly property real flash: compressed > 0 && compressed < 1 ? Math.sin(Math.PI * compressed) : 0
                readonly property real selected: showcase.selection(index)
                width: showcase.cellSide
                height: showcase.cellSide
                scale: 1 - showcase.fade * (0.07 * Math.min(selected, 1) - 0.04 * compressed) - 0.06 * flash

                ShowcasePhoto {
                    anchors.fill: parent
                    radius: 12
                    placeholder: cell.index < showcase.count ? showcase.photos[cell.index] : 0
                    visible: cell.index < showcase.count
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 12
                    color: "white"
                    opacity: 0.5 * cell.flash
                    visible: opacity > 0
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 12
                    color: "transparent"
                    border.width: 2
                    border.color: cell.compressed > 0.5 ? showcase.accent : "white"
                    opacity: showcase.fade * Math.min(cell.selected, 1)
                    visible: opacity > 0
                }
                CheckBadge {
                    anchors.top: parent.top
                    anchors.right: parent.right
                    anchors.margins: 6
                    accent: showcase.accent
                    done: cell.compressed > 0.5
                    scale: Math.max(cell.selected, 0)
                    opacity: showcase.fade
                    visible: scale > 0
                }
            }
        }
    }

    Rectangle {
        id: pill
        anchors.horizontalCenter: parent.horizontalCenter
        y: grid.height + 14
        width: pillRow.implicitWidth + 28
        height: 34
        radius: 17
        color: AppPalette.ink(0.1, AppPalette.dark)
        property real shown: showcase.pillShown ? 1 : 0
        Behavior on shown { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
        opacity: showcase.fade * shown
        Row {
            id: pillRow
            anchors.centerIn: parent
            spacing: 8
            ProgressRing {
                anchors.verticalCenter: parent.verticalCenter
                progress: showcase.overall
                accent: showcase.accent
            }
            MonospacedDigitsText {
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.format(qsTr("%.0f%% Complete"), [showcase.overall * 100])
                font: AppFont.of(14, Font.DemiBold)
                color: AppPalette.ink(1, AppPalette.dark)
            }
        }
    }
}
