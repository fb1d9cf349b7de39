import QtQuick
import Pelorin

// One application of the more-apps list: its icon, title and description.
GroupedRow {
    id: row

    property var product: ({})

    topPadding: 8
    bottomPadding: 8
    leftPadding: 20
    rightPadding: 16
    separatorInset: 20 + 60 + 8
    text: product.title
    Accessible.name: product.title + ", " + product.detail

    contentItem: Row {
        spacing: 8

        TintedIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: 60
            height: 60
            asset: row.product.icon
            cornerRadius: 8
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: row.availableWidth - 60 - 8
            spacing: 2

            Text {
                width: parent.width
                text: row.product.title
                font: AppFont.of(17, Font.DemiBold)
                color: SystemColors.label
                wrapMode: Text.Wrap
            }
            Text {
                width: parent.width
                text: row.product.detail
                font: AppFont.of(15)
                color: SystemColors.label
                wrapMode: Text.Wrap
            }
        }
    }
}
