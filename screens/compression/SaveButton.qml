import QtQuick
import QtQuick.Controls
import Pelorin

// "Save Compressed Photos" with its second line: keep the originals (green) or remove them
// (red). While a save started by this button runs, a spinner replaces the two lines.
PressableButtonStyle {
    id: button

    property bool removesOriginals: false
    property bool busy: false
    // Faded out because there is nothing to save: the second line then takes the first line's
    // colour, as green or red on the faded button could hardly be read.
    property bool muted: false
    // For the pressed-button style: its label is what shrinks.
    readonly property color textColor: removesOriginals ? AppPalette.ink(1.0, AppPalette.dark) : AppPalette.appBackground

    implicitHeight: 60
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: firstLine.text + ", " + secondLine.text

    HoverHandler { cursorShape: button.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor }

    background: Rectangle {
        radius: height / 2
        color: button.removesOriginals ? AppPalette.ink(0.06, AppPalette.dark) : AppPalette.ink(1.0, AppPalette.dark)
        border.width: button.removesOriginals ? 1 : 0
        border.color: AppPalette.ink(0.09, AppPalette.dark)
        Rectangle {
            anchors.fill: parent
            anchors.margins: -3
            radius: height / 2
            color: "transparent"
            border.width: 2
            border.color: SystemColors.tint
            visible: button.visualFocus
        }
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: AppPalette.ink(0.06, AppPalette.dark)
            visible: button.hovered && button.enabled
        }
    }

    contentItem: Item {
        implicitHeight: 60
        Column {
            anchors.centerIn: parent
            spacing: 1
            opacity: button.busy ? 0 : 1
            Text {
                id: firstLine
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Save Compressed Photos\n").trim()
                font: AppFont.of(17, Font.DemiBold)
                color: button.textColor
            }
            Text {
                id: secondLine
                anchors.horizontalCenter: parent.horizontalCenter
                text: button.removesOriginals ? qsTr("Remove Originals") : qsTr("Keep Originals")
                font: AppFont.of(13, Font.DemiBold)
                color: button.muted ? button.textColor
                     : button.removesOriginals ? (SystemColors.dark ? "#ff453a" : "#ff3b30") : (AppPalette.dark ? Qt.rgba(0.13, 0.6, 0.27, 1) : Qt.rgba(0.2, 0.84, 0.4, 1))
            }
        }
        BusyIndicator {
            objectName: "spinner"
            anchors.centerIn: parent
            width: 28
            height: 28
            running: button.busy
            visible: button.busy
            palette.dark: button.textColor
        }
    }
}
