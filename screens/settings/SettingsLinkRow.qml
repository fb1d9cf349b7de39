import QtQuick
import Pelorin

// A settings row that opens something: template icon, title, nothing at the trailing end.
GroupedRow {
    id: row

    property string iconAsset
    property string title

    separatorInset: 16 + 24 + 8
    text: title

    contentItem: Row {
        spacing: 8
        height: Math.max(28, implicitHeight)

        TintedIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            asset: row.iconAsset
            color: SystemColors.label
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: row.title
            font: AppFont.of(17)
            color: SystemColors.label
        }
    }
}
