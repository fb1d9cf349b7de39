import QtQuick
import Pelorin

// A row of an InsetGroupedSection: at least 44 points high, 16 points of side padding, a
// hairline below unless it is the last row.
PressableBase {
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
    // The card clips its rows, so the ring sits inside the row.
    focusRingOutset: -2
    focusRingRadius: 8

    background: Rectangle {
        color: !row.highlightsWhenPressed ? "transparent"
             : row.pressed ? SystemColors.separator
             : row.hovered ? Qt.rgba(SystemColors.separator.r, SystemColors.separator.g, SystemColors.separator.b,
                                     SystemColors.separator.a * 0.4)
             : "transparent"
        Rectangle {
            visible: !row.last
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: row.separatorInset }
            height: 1 / Math.max(1, Screen.devicePixelRatio)
            color: SystemColors.separator
        }
    }
}
