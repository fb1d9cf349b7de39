import QtQuick
import Pelorin

// One side of the comparison's summary: the version's name, its size and its pixel size.
Column {
    id: column

    property string label
    property var info
    property color valueColor

    spacing: 4

    Text {
        text: column.label
        font: AppFont.of(14, Font.DemiBold)
        color: SystemColors.secondaryLabel
    }
    Text {
        objectName: "sizeText"
        width: column.width
        text: ComparisonFigures.sizeText(column.info)
        font: AppFont.of(26, Font.Bold)
        color: column.valueColor
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Math.round(26 * 0.6)
    }
    Text {
        objectName: "pixelText"
        text: ComparisonFigures.pixelText(column.info)
        font: AppFont.of(13, Font.Medium)
        color: SystemColors.secondaryLabel
    }
}
