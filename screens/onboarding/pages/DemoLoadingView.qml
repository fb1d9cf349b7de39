import QtQuick
import QtQuick.Shapes
import Pelorin

// Stands in for the demo while it is made: a softly pulsing panel saying "Compressing".
Rectangle {
    id: view

    height: width * 3 / 4
    radius: 24
    color: AppPalette.ink(0.1, AppPalette.dark)

    // No work for a window nobody sees.
    readonly property bool animating: visible && Window.visibility !== Window.Minimized && Window.visibility !== Window.Hidden

    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("Compressing")

    SequentialAnimation on color {
        loops: Animation.Infinite
        running: view.animating
        ColorAnimation { to: AppPalette.ink(0.05, AppPalette.dark); duration: 800; easing.type: Easing.InOutQuad }
        ColorAnimation { to: AppPalette.ink(0.1, AppPalette.dark); duration: 800; easing.type: Easing.InOutQuad }
    }

    Row {
        anchors.centerIn: parent
        spacing: 10

        Item {
            width: 20
            height: 20
            anchors.verticalCenter: parent.verticalCenter
            Accessible.ignored: true
            Shape {
                anchors.fill: parent
                antialiasing: true
                RotationAnimator on rotation {
                    from: 0
                    to: 360
                    duration: 900
                    loops: Animation.Infinite
                    running: view.animating
                }
                ShapePath {
                    strokeColor: AppPalette.ink(1, AppPalette.dark)
                    strokeWidth: 2.5
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    PathAngleArc { centerX: 10; centerY: 10; radiusX: 8; radiusY: 8; startAngle: 0; sweepAngle: 270 }
                }
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Compressing")
            font: AppFont.of(15, Font.DemiBold)
            color: AppPalette.ink(0.58, AppPalette.dark)
            Accessible.ignored: true
        }
    }
}
