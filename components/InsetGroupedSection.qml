import QtQuick
import Pelorin

// One section of a list in the inset-grouped style: a rounded card inset from the screen's
// edges, its rows separated by hairlines that start at the text.
Item {
    id: section

    default property alias rows: column.data
    readonly property real inset: width >= 414 ? 20 : 16

    implicitHeight: card.height
    width: parent ? parent.width : 0

    Rectangle {
        id: card
        x: section.inset
        width: section.width - 2 * section.inset
        height: column.implicitHeight
        radius: 10
        color: SystemColors.secondaryGroupedBackground
        clip: true

        Column {
            id: column
            width: parent.width
        }
    }
}
