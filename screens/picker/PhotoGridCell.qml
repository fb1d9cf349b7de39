import QtQuick
import QtQuick.Controls
import Pelorin

// One photo of the picker's grid: its thumbnail, size and selection mark, and a tooltip with
// its file's name and date; a tap selects or deselects it (the mouse's clicks and drags are
// the grid's). It asks for the photo's size when it appears and withdraws the request when it
// goes, and rebuilds its thumbnail after each download.
Item {
    id: cell

    required property PHPhotoAsset photo
    required property string identifier
    required property var sizeInBytes   // undefined while not known
    required property bool isSelected
    required property int index
    required property string toolTip
    property PhotoPickerModel pickerModel
    property int columns: 3
    property real side: 0
    property bool current: false

    function toggle() {
        pickerModel.toggle(photo)
    }

    Component.onCompleted: pickerModel.requestSize(photo)
    Component.onDestruction: pickerModel.cancelSizeRequest(photo)

    Accessible.role: Accessible.Button
    Accessible.name: thumbnail.item ? thumbnail.item.Accessible.name : qsTr("Loading")
    Accessible.selectable: true
    Accessible.selected: isSelected
    Accessible.onPressAction: toggle()

    // Flexible columns share the width less the 1-point gaps between them, the last one
    // flush with the edge.
    Loader {
        id: thumbnail
        objectName: "cellThumbnail"
        x: (cell.index % cell.columns) * (1 / cell.columns)
        width: cell.width - 1 + 1 / cell.columns
        height: cell.side
        // A download changes what the library holds: every thumbnail is made anew.
        readonly property int revision: cell.pickerModel ? cell.pickerModel.thumbnailRevision : 0
        onRevisionChanged: {
            active = false
            active = true
        }
        sourceComponent: PhotoThumbnail {
            asset: cell.photo
            selected: cell.isSelected
            sizeSource: PhotoThumbnail.SizeSource.Provided
            providedSize: cell.sizeInBytes
            Accessible.ignored: true   // the cell reads as the photo
        }
    }

    TapHandler {
        acceptedDevices: PointerDevice.TouchScreen | PointerDevice.Stylus
        onTapped: cell.toggle()
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }

    ToolTip {
        id: tip
        objectName: "cellToolTip"
        visible: hover.hovered && !hover.point.pressedButtons
        delay: 700
        text: cell.toolTip
        padding: 6
        contentItem: Text {
            text: tip.text
            font: AppFont.of(13)
            color: SystemColors.label
        }
        background: Rectangle {
            radius: 6
            color: SystemColors.secondaryGroupedBackground
            border.color: SystemColors.separator
        }
    }

    Rectangle {
        objectName: "cellFocus"
        visible: cell.current
        x: thumbnail.x
        width: thumbnail.width
        height: thumbnail.height
        color: "transparent"
        border.width: 3
        border.color: SystemColors.tint
    }
}
