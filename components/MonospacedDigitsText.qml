import QtQuick

// A line of text whose digits all take the same width, so a number that counts does not
// jitter. Qt 6.4 has no call for the font's tabular figures, so each digit is set centred in
// a cell as wide as the font's widest digit; other characters keep their own width.
Row {
    id: line

    property string text
    property font font
    property color color: "black"

    readonly property real digitWidth: {
        let widest = 0
        for (let d = 0; d < 10; ++d)
            widest = Math.max(widest, metrics.advanceWidth(String(d)))
        return widest
    }

    spacing: font.letterSpacing
    layoutDirection: Qt.LeftToRight
    baselineOffset: metrics.ascent
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    FontMetrics {
        id: metrics
        font: line.font
    }

    Repeater {
        // By position, so a changing number keeps its characters and only their texts change.
        model: line.text.length
        Text {
            required property int index
            readonly property string character: line.text.charAt(index)
            readonly property bool digit: /[0-9\u0660-\u0669\u06f0-\u06f9]/.test(character)
            width: digit ? line.digitWidth : metrics.advanceWidth(character)
            horizontalAlignment: Text.AlignHCenter
            text: character
            font: line.font
            color: line.color
            Accessible.ignored: true
        }
    }
}
