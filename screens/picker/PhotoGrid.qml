import QtQuick
import QtQuick.Controls
import Pelorin

// The picker's grid of square cells, 1 point apart: 3 columns on a phone, 4 or 5 on a tablet.
// Cells exist only while on screen, and each asks for its photo's size while it exists.
// Keyboard: Tab lands on a cell, arrows move, Space selects, Enter continues, Ctrl+A selects
// the album shown. Mouse: a click toggles (Ctrl+click too), Shift+click selects the range from
// the last toggled photo, a drag selects the cells it crosses.
GridView {
    id: grid

    property PhotoPickerModel pickerModel
    property bool tablet: false
    // Hidden from screen readers, cells included (an ignored item's children stay visible to them).
    property bool accessibilityHidden: false
    // False while something covers the grid (the album menu, the compression screen).
    property bool shortcutsEnabled: true
    signal continueRequested()

    readonly property int columns: PickerLayout.columnCount(tablet, width, height)
    readonly property real side: PickerLayout.cellSide(width, columns)

    model: pickerModel ? pickerModel.assets : null
    cellWidth: columns > 0 ? width / columns : width
    cellHeight: side + 1
    // Only cells on screen exist, so size look-ups are made for those alone.
    cacheBuffer: 0
    boundsBehavior: Flickable.StopAtBounds
    keyNavigationEnabled: true
    highlightFollowsCurrentItem: false
    activeFocusOnTab: true
    ScrollBar.vertical: ScrollBar { Accessible.ignored: grid.accessibilityHidden }

    Accessible.role: Accessible.List
    Accessible.ignored: accessibilityHidden
    Accessible.name: pickerModel ? pickerModel.selectedAlbumTitle : ""

    // Reached by keyboard, the grid shows where Space acts.
    onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0
    // Another album is another grid: the keyboard starts again at its first cell.
    Connections {
        target: grid.model
        function onModelReset() { grid.currentIndex = grid.count > 0 ? 0 : -1 }
    }

    delegate: PhotoGridCell {
        pickerModel: grid.pickerModel
        columns: grid.columns
        side: grid.side
        width: grid.cellWidth
        height: grid.cellHeight
        current: GridView.isCurrentItem && grid.activeFocus
        Accessible.ignored: grid.accessibilityHidden
    }

    Keys.onSpacePressed: event => {
        if (currentItem)
            currentItem.toggle()
        event.accepted = true
    }
    Keys.onReturnPressed: grid.continueRequested()
    Keys.onEnterPressed: grid.continueRequested()

    Shortcut {
        sequences: [StandardKey.SelectAll]
        enabled: grid.shortcutsEnabled && grid.visible && grid.pickerModel !== null
        onActivated: grid.pickerModel.selectAllShown()
    }

    // The mouse's clicks and drags over the cells; touch goes by to flick the grid and tap cells.
    MouseArea {
        id: pointer
        objectName: "gridPointer"
        anchors.fill: parent
        z: 1
        acceptedButtons: Qt.LeftButton
        preventStealing: true

        property int pressedRow: -1
        property point pressedAt
        property bool dragging: false

        function rowAt(x, y) {
            return grid.indexAt(x + grid.contentX, Math.max(0, Math.min(height - 1, y)) + grid.contentY)
        }

        onPressed: mouse => {
            if (mouse.source !== Qt.MouseEventNotSynthesized) {
                mouse.accepted = false
                return
            }
            pressedRow = rowAt(mouse.x, mouse.y)
            pressedAt = Qt.point(mouse.x, mouse.y)
            dragging = false
        }
        onPositionChanged: mouse => {
            if (pressedRow < 0)
                return
            if (!dragging) {
                const distance = Math.max(Math.abs(mouse.x - pressedAt.x), Math.abs(mouse.y - pressedAt.y))
                if (distance < Qt.styleHints.startDragDistance)
                    return
                dragging = true
                grid.pickerModel.beginDragSelection(pressedRow)
            }
            const row = rowAt(mouse.x, mouse.y)
            if (row >= 0)
                grid.pickerModel.dragSelectionTo(row)
            // Held beyond an edge, the grid scrolls on and the drag goes with it.
            edgeScroll.direction = mouse.y < 24 ? -1 : (mouse.y > height - 24 ? 1 : 0)
            edgeScroll.lastX = mouse.x
            edgeScroll.lastY = mouse.y
        }
        onReleased: mouse => {
            const row = pressedRow
            const dragged = dragging
            pressedRow = -1
            dragging = false
            edgeScroll.direction = 0
            if (dragged) {
                grid.pickerModel.endDragSelection()
                return
            }
            if (row < 0 || row !== rowAt(mouse.x, mouse.y))
                return
            grid.currentIndex = row
            if (mouse.modifiers & Qt.ShiftModifier)
                grid.pickerModel.selectRangeForQml(row)
            else if (grid.itemAtIndex(row))
                grid.itemAtIndex(row).toggle()
        }
        onCanceled: {
            if (dragging)
                grid.pickerModel.endDragSelection()
            pressedRow = -1
            dragging = false
            edgeScroll.direction = 0
        }
    }

    Timer {
        id: edgeScroll
        property int direction: 0
        property real lastX: 0
        property real lastY: 0
        interval: 16
        repeat: true
        running: direction !== 0
        onTriggered: {
            const limit = Math.max(0, grid.contentHeight - grid.height)
            grid.contentY = Math.max(0, Math.min(limit, grid.contentY + direction * 12))
            const row = pointer.rowAt(lastX, lastY)
            if (row >= 0)
                grid.pickerModel.dragSelectionTo(row)
        }
    }
}
