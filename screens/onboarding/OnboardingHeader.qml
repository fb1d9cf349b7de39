import QtQuick
import Pelorin

// A page's title and its subtitle, wrapping as far as they need.
Column {
    id: header

    property string title
    property string subtitle
    // The title may shrink to this fraction of its size when the page is short of room.
    property real minimumScaleFactor: 1
    // Set by the page when the header must shrink to fit; 1 otherwise.
    property real fitScale: 1

    spacing: 12

    Text {
        objectName: "headerTitle"
        width: parent.width
        text: header.title
        font: { const f = AppFont.of(34 * Math.max(header.fitScale, header.minimumScaleFactor), Font.Bold); f.letterSpacing = -0.8; return f }
        color: AppPalette.ink(1, AppPalette.dark)
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.Heading
        Accessible.name: header.title
    }
    ReadableText {
        objectName: "headerSubtitle"
        width: parent.width
        visible: header.subtitle.length > 0
        text: header.subtitle
        font: AppFont.of(17 * Math.max(header.fitScale, header.minimumScaleFactor))
        color: AppPalette.ink(0.58, AppPalette.dark)
        lineHeightMode: Text.FixedHeight
        lineHeight: Math.round(font.pixelSize * 1.29) + 2
        wrapMode: Text.WordWrap
    }
}
