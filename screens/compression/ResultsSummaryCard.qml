import QtQuick
import QtQuick.Layouts
import Pelorin

// The summary once the results settle: the sizes before and after with the saving (only when
// something got smaller), then how many photos were compressed and how many were not.
Rectangle {
    id: card

    required property CompressionModel model
    // Whether the card is on screen (its savings bar shrinks once it is), and the setting.
    property bool appeared: true
    property bool reduceMotion: false
    readonly property bool hasResults: model.results.count > 0
    readonly property real original: model.totalOriginalBytes
    readonly property real compressed: model.totalCompressedBytes

    implicitHeight: column.implicitHeight + 32
    radius: 20
    color: AppPalette.ink(0.06, AppPalette.dark)
    border.width: 1
    border.color: AppPalette.ink(0.09, AppPalette.dark)

    component SummarySize: Column {
        property string label
        property real bytes
        property bool highlighted: false
        spacing: 2
        ReadableText {
            text: parent.label
            font: AppFont.of(13)
            color: AppPalette.ink(0.58, AppPalette.dark)
        }
        ReadableText {
            text: ByteCount.file(parent.bytes)
            font: AppFont.of(24, parent.highlighted ? Font.Bold : Font.DemiBold)
            color: AppPalette.ink(parent.highlighted ? 1.0 : 0.75, AppPalette.dark)
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 17
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
        spacing: 16

        ColumnLayout {
            objectName: "savingsBlock"
            visible: card.hasResults
            Layout.fillWidth: true
            spacing: 12

            RowLayout {
                Layout.fillWidth: true
                spacing: 14
                LayoutMirroring.enabled: false

                SummarySize {
                    Layout.alignment: Qt.AlignBottom
                    label: qsTr("Original")
                    bytes: card.original
                }
                TintedIcon {
                    Layout.alignment: Qt.AlignBottom
                    Layout.bottomMargin: 5
                    Layout.preferredWidth: 19
                    Layout.preferredHeight: 19
                    symbol: "arrow.forward"
                    color: AppPalette.ink(0.36, AppPalette.dark)
                }
                SummarySize {
                    Layout.alignment: Qt.AlignBottom
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    label: qsTr("Compressed")
                    bytes: card.compressed
                    highlighted: true
                }
                Rectangle {
                    objectName: "percentPill"
                    Layout.alignment: Qt.AlignBottom
                    Layout.bottomMargin: 2
                    implicitWidth: pillText.implicitWidth + 24
                    implicitHeight: 30
                    radius: 15
                    color: AppPalette.accent
                    ReadableText {
                        id: pillText
                        anchors.centerIn: parent
                        text: ResultFigures.savingPill(card.original, card.compressed)
                        font: AppFont.of(15, Font.Bold)
                        color: "white"
                    }
                }
            }

            ReadableText {
                id: savedLabel
                text: ResultFigures.savedText(card.original, card.compressed)
                font: AppFont.of(15, Font.DemiBold)
                color: AppPalette.ink(0.58, AppPalette.dark)
            }

            SavingsBar {
                objectName: "savingsBar"
                Layout.fillWidth: true
                fraction: ResultFigures.fraction(card.original, card.compressed)
                appeared: card.appeared
                reduceMotion: card.reduceMotion
            }

            Rectangle {
                Layout.fillWidth: true
                height: 1
                color: AppPalette.ink(0.09, AppPalette.dark)
            }
        }

        ColumnLayout {
            spacing: 10

            Row {
                spacing: 8
                TintedIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 18
                    height: 18
                    symbol: "checkmark.circle.fill"
                    color: AppPalette.accent
                }
                ReadableText {
                    id: compressedText
                    objectName: "compressedCount"
                    text: ResultFigures.compressedCount(card.model.results.count)
                    font: AppFont.of(16, Font.DemiBold)
                    color: AppPalette.ink(1.0, AppPalette.dark)
                }
            }
            Row {
                objectName: "unchangedRow"
                visible: card.model.failedCount >= 1
                spacing: 8
                // The "equal.circle.fill" symbol, which the icon theme lacks.
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 18
                    height: 18
                    radius: 9
                    color: SystemColors.yellow
                    Column {
                        anchors.centerIn: parent
                        spacing: 2.5
                        Repeater {
                            model: 2
                            Rectangle { width: 8; height: 2; radius: 1; color: "white" }
                        }
                    }
                }
                ReadableText {
                    id: unchangedText
                    text: ResultFigures.unchangedCount(card.model.failedCount)
                    font: AppFont.of(16, Font.DemiBold)
                    color: AppPalette.ink(1.0, AppPalette.dark)
                }
            }
        }
    }
}
