import QtQuick
import Pelorin

// The keyboard focus ring: a tinted outline around (or, with negative margins, inside) its
// parent, drawn above the parent's content. PressableBase places one; other focusable items
// place their own with shown bound to their visualFocus.
Rectangle {
    property bool shown: false

    anchors.fill: parent
    z: 100
    visible: shown
    color: "transparent"
    border.width: 2
    border.color: SystemColors.tint
    Accessible.ignored: true
}
