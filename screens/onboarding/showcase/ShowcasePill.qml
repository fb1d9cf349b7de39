import QtQuick
import Pelorin

// A small capsule label over a photo: a megabyte value ("4.8 MB") or a text, white on the
// tint, or on a dark translucent fill without one.
Rectangle {
    id: pill

    property string text
    // A megabyte value wins over `text` when set (not NaN).
    property real megabytes: NaN
    property color tint: "transparent"
    readonly property bool tinted: tint.a > 0

    implicitWidth: label.implicitWidth + 20
    implicitHeight: 26
    width: implicitWidth
    height: 26
    radius: 13
    // Stands in for the dark ultra-thin material: the renderers here cannot blur what is behind.
    color: tinted ? tint : Qt.rgba(0.08, 0.08, 0.1, 0.55)
    border.width: tinted ? 0 : 1
    border.color: Qt.rgba(1, 1, 1, 0.08)

    MonospacedDigitsText {
        id: label
        anchors.centerIn: parent
        text: isNaN(pill.megabytes) ? pill.text : Showcase.megabytes(pill.megabytes) + "\u2009" + qsTr("MB")
        font: AppFont.of(13, Font.DemiBold)
        color: "white"
    }
}
