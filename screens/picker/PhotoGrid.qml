import QtQuick
import QtQuick.Controls
import Pelorin

// The picker's grid of square cells, 1 point apart: 3 columns on a phone, 4 or 5 on a tablet.
// Cells exist only while on screen, and each asks for its photo's size while it exists.
// Arrow keys move between cells, Space selects, Enter continues.
GridView {
    id: grid

    property PhotoPickerModel pickerModel
    property bool tablet: false
    // Hidden from screen readers, cells included (an ignored item's children stay visible to them).
    property bool accessibilityHidden: false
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
}
