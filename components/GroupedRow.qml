import QtQuick
import QtQuick.Templates as T
import Pelorin

// A row of an InsetGroupedSection: at least 44 points high, 16 points of side padding, a
// hairline below unless it is the last row.
T.AbstractButton {
    id: row

    property bool last: true
    property real separatorInset: 16
    property bool highlightsWhenPressed: true

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(44, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 16
    rightPadding: 16
    topPadding: 8
    bottomPadding: 8

    background: Rectangle {
        color: row.highlightsWhenPressed && row.pressed ? SystemColors.separator : "transparent"
        Rectangle {
            visible: !row.last
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: row.separatorInset }
            height: 1 / Math.max(1, Screen.devicePixelRatio)
            color: SystemColors.separator
        }
    }
}
