import QtQuick
import Pelorin

// A page that scrolls its content above a fixed footer. Short content sits at the top (or
// centre, by `alignment`); on a tall screen it is always centred.
Item {
    id: page

    property int alignment: Qt.AlignTop
    default property alias content: contentColumn.data
    property alias footer: footerColumn.data

    readonly property bool centred: height >= 880 || alignment === Qt.AlignVCenter

    Flickable {
        id: scroller
        objectName: "pageScroller"
        width: parent.width
        height: Math.max(0, page.height - footerColumn.height - 12)
        contentWidth: width
        contentHeight: Math.max(height, contentColumn.implicitHeight + 32)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: contentColumn
            objectName: "pageContent"
            x: 24
            width: scroller.width - 48
            y: page.centred ? Math.max(16, (scroller.contentHeight - implicitHeight) / 2) : 16
        }
    }

    Column {
        id: footerColumn
        x: 24
        width: parent.width - 48
        y: page.height - height - 12
        spacing: 4
    }
}
