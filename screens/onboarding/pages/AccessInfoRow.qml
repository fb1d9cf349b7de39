import QtQuick
import Pelorin

// One reassurance on the access page: an icon, a heading and a line of text, read as one.
Item {
    id: row

    property string symbol
    property string heading
    property string text

    implicitHeight: Math.max(22, texts.implicitHeight)
    height: implicitHeight

    Accessible.role: Accessible.StaticText
    Accessible.name: heading + ". " + text

    TintedIcon {
        width: 28
        height: 22
        symbol: row.symbol
        color: AppPalette.ink(0.75, AppPalette.dark)
        Accessible.ignored: true
    }
    Column {
        id: texts
        x: 28 + 14
        width: parent.width - x
        spacing: 3
        Text {
            width: parent.width
            text: row.heading
            font: AppFont.of(16, Font.DemiBold)
            color: AppPalette.ink(1, AppPalette.dark)
            wrapMode: Text.WordWrap
            Accessible.ignored: true
        }
        Text {
            width: parent.width
            text: row.text
            font: AppFont.of(14)
            color: AppPalette.ink(0.58, AppPalette.dark)
            wrapMode: Text.WordWrap
            Accessible.ignored: true
        }
    }
}
