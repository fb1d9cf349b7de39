import QtQuick
import QtQuick.Shapes
import Pelorin

// Blocks the whole window while long work runs, showing its title and percentage.
Rectangle {
    id: overlay

    property string title
    property real progress: 0

    readonly property string percentText: L10n.format(qsTr("%.0f%% Complete"), [overlay.progress * 100])

    anchors.fill: parent
    color: Qt.rgba(0, 0, 0, 0.5)

    // Swallows every click, wheel and hover so nothing below reacts.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }

    Rectangle {
        id: card
        anchors.centerIn: parent
        width: content.implicitWidth + 48
        height: content.implicitHeight + 48
        radius: 10
        color: SystemColors.material

        Accessible.role: Accessible.ProgressBar
        Accessible.name: overlay.title + ", " + overlay.percentText

        Column {
            id: content
            anchors.centerIn: parent
            spacing: 10

            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 40
                height: 40
                Accessible.ignored: true

                Shape {
                    anchors.fill: parent
                    antialiasing: true
                    ShapePath {
                        strokeColor: Qt.rgba(SystemColors.secondaryLabel.r, SystemColors.secondaryLabel.g,
                                             SystemColors.secondaryLabel.b, SystemColors.secondaryLabel.a * 0.25)
                        strokeWidth: 2
                        fillColor: "transparent"
                        PathAngleArc { centerX: 20; centerY: 20; radiusX: 20; radiusY: 20; startAngle: 0; sweepAngle: 360 }
                    }
                }
                PieProgress {
                    objectName: "pie"
                    anchors.fill: parent
                    progress: overlay.progress
                    color: SystemColors.secondaryLabel
                }
            }

            Text {
                objectName: "title"
                anchors.horizontalCenter: parent.horizontalCenter
                text: overlay.title
                font: AppFont.of(17, Font.DemiBold)
                color: SystemColors.label
                Accessible.ignored: true
            }

            Text {
                objectName: "percent"
                anchors.horizontalCenter: parent.horizontalCenter
                text: overlay.percentText
                font: AppFont.of(12)
                color: SystemColors.label
                Accessible.ignored: true
            }
        }
    }
}
