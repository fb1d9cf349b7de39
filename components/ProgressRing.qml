import QtQuick
import QtQuick.Shapes
import Pelorin

// A 16-point ring that fills clockwise from the top, with a check once complete.
Item {
    id: ring

    property real progress: 0
    property color accent: AppPalette.accent

    readonly property real clamped: Math.max(0, Math.min(1, progress))

    implicitWidth: 16
    implicitHeight: 16
    width: 16
    height: 16

    Shape {
        anchors.fill: parent
        antialiasing: true

        ShapePath {
            strokeColor: AppPalette.ink(0.15, AppPalette.dark)
            strokeWidth: 2.5
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            PathAngleArc { centerX: 8; centerY: 8; radiusX: 8; radiusY: 8; startAngle: 0; sweepAngle: 360 }
        }
    }

    Shape {
        anchors.fill: parent
        antialiasing: true
        visible: ring.clamped > 0

        ShapePath {
            strokeColor: ring.accent
            strokeWidth: 2.5
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: 8; centerY: 8; radiusX: 8; radiusY: 8
                startAngle: -90
                sweepAngle: 360 * ring.clamped
            }
        }
    }

    TintedIcon {
        objectName: "check"
        anchors.centerIn: parent
        width: 8
        height: 8
        symbol: "checkmark"
        color: ring.accent
        opacity: ring.progress >= 1 ? 1 : 0
    }
}
