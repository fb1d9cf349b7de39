import QtQuick
import Pelorin

// The two file sizes of the demo and the saving, on a card.
Rectangle {
    id: card

    property var demo

    readonly property real originalBytes: demo ? demo.originalBytes : 0
    readonly property real compressedBytes: demo ? demo.compressedBytes : 0
    readonly property string changeText: Showcase.change(originalBytes, compressedBytes)

    implicitHeight: content.implicitHeight + 32
    height: implicitHeight
    radius: 18
    color: AppPalette.ink(0.06, AppPalette.dark)
    border.width: 1
    border.color: AppPalette.ink(0.09, AppPalette.dark)

    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("Original") + " " + ByteCount.file(originalBytes) + ", "
                     + qsTr("Compressed") + " " + ByteCount.file(compressedBytes) + ", " + changeText

    Column {
        id: content
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 12

        Item {
            width: parent.width
            height: Math.max(sizes.implicitHeight, 30)
            Row {
                id: sizes
                anchors.verticalCenter: parent.verticalCenter
                spacing: 14
                Column {
                    spacing: 2
                    Text { text: qsTr("Original"); font: AppFont.of(13); color: AppPalette.ink(0.58, AppPalette.dark) }
                    Text {
                        objectName: "originalSize"
                        text: ByteCount.file(card.originalBytes)
                        font: AppFont.of(19, Font.DemiBold)
                        color: AppPalette.ink(0.75, AppPalette.dark)
                    }
                }
                TintedIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 14
                    height: 14
                    symbol: "arrow.forward"
                    color: AppPalette.ink(0.36, AppPalette.dark)
                }
                Column {
                    spacing: 2
                    Text { text: qsTr("Compressed"); font: AppFont.of(13); color: AppPalette.ink(0.58, AppPalette.dark) }
                    Text {
                        objectName: "compressedSize"
                        text: ByteCount.file(card.compressedBytes)
                        font: AppFont.of(19, Font.DemiBold)
                        color: AppPalette.ink(1, AppPalette.dark)
                    }
                }
            }
            Rectangle {
                objectName: "savingPill"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: pillText.implicitWidth + 24
                height: 30
                radius: 15
                color: AppPalette.accent
                Text {
                    id: pillText
                    anchors.centerIn: parent
                    text: card.changeText
                    font: AppFont.of(15, Font.Bold)
                    color: "white"
                }
            }
        }
        Text {
            text: qsTr("Quality") + " 60"
            font: AppFont.of(13, Font.Medium)
            color: AppPalette.ink(0.36, AppPalette.dark)
        }
    }
}
