import QtQuick
import QtQuick.Controls
import Pelorin

// A row of photo cells, 130 points high, scrolling sideways: three cells across a phone,
// four or five across a tablet. With a tap action each cell is a button that passes its index.
Item {
    id: strip

    required property var assets
    // function(index), or null: without it the cells are plain pictures.
    property var tapAction: null
    signal tapped(int index)

    readonly property bool tablet: width >= 700
    readonly property int columns: tablet ? (width > 800 ? 5 : 4) : 3
    // From the width alone, not from `columns`: a binding reading both can run with the new
    // width and the old column count, and a cell asks for its picture at the first size it gets.
    readonly property real cellSide: width / (width >= 700 ? (width > 800 ? 5 : 4) : 3) - 1

    implicitHeight: 130
    height: 130

    ListView {
        id: list
        objectName: "stripList"
        anchors.fill: parent
        orientation: ListView.Horizontal
        spacing: 1
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // Whatever the language direction, the photos run in selection order.
        layoutDirection: Qt.LeftToRight
        ScrollBar.horizontal: null
        // No cells before the strip has a width: cells of no width all fit in the view, and
        // every one would be made and would decode its photo.
        model: strip.cellSide > 0 ? strip.assets : []
        activeFocusOnTab: strip.tapAction !== null
        keyNavigationEnabled: true

        delegate: Item {
            id: cell
            required property var modelData
            required property int index
            width: strip.cellSide
            height: list.height

            PhotoThumbnail {
                objectName: "stripCell" + cell.index
                anchors.centerIn: parent
                width: strip.cellSide
                height: strip.cellSide
                asset: cell.modelData
                sizeSource: PhotoThumbnail.SizeSource.Asset
                // Cells wider than the strip is high are cut at the top and bottom.
                hiddenBottom: Math.max(0, (height - list.height) / 2)
                opacity: tap.pressed ? 0.85 : 1
                Accessible.role: strip.tapAction ? Accessible.Button : Accessible.Graphic
                Accessible.onPressAction: cell.activate()

                Rectangle {
                    anchors.fill: parent
                    visible: list.activeFocus && list.currentIndex === cell.index && strip.tapAction !== null
                    color: "transparent"
                    border.width: 2
                    border.color: SystemColors.tint
                }
            }

            function activate() {
                if (!strip.tapAction)
                    return
                strip.tapAction(index)
                strip.tapped(index)
            }

            TapHandler {
                id: tap
                enabled: strip.tapAction !== null
                onTapped: cell.activate()
            }
            HoverHandler {
                enabled: strip.tapAction !== null
                cursorShape: Qt.PointingHandCursor
            }
            Keys.onSpacePressed: activate()
            Keys.onReturnPressed: activate()
            Keys.onEnterPressed: activate()
        }
    }
}
