import QtQuick
import Pelorin

// One version's figures under the slider's pictures: name, size and pixel size.
Column {
    id: block

    property string label
    property var info
    property color valueColor: "white"
    property bool trailing: false

    spacing: 2
    Accessible.role: Accessible.StaticText
    Accessible.name: [label, ComparisonFigures.sizeText(info), ComparisonFigures.pixelText(info)].join(" ").trim()

    Text {
        anchors.right: block.trailing ? parent.right : undefined
        text: block.label
        font: AppFont.of(13, Font.DemiBold)
        color: Qt.rgba(1, 1, 1, 0.6)
    }
    Text {
        objectName: "sizeText"
        anchors.right: block.trailing ? parent.right : undefined
        text: ComparisonFigures.sizeText(block.info)
        font: AppFont.of(20, Font.Bold)
        color: block.valueColor
    }
    Text {
        objectName: "pixelText"
        anchors.right: block.trailing ? parent.right : undefined
        text: ComparisonFigures.pixelText(block.info)
        font: AppFont.of(12, Font.Medium)
        color: Qt.rgba(1, 1, 1, 0.6)
    }
}
