import QtQuick
import QtQuick.Shapes

// A pie slice growing clockwise from 12 o'clock, radius half the width less 4.
Shape {
    id: pie

    property real progress: 0
    property color color: "gray"
    // What is drawn: `progress`, eased towards each new value. An ease-out, so that a change
    // arriving before the last one is drawn moves on at once instead of starting slowly again
    // (an ease-in-out restarted by every change of a fast series barely moves).
    property real shownProgress: progress
    Behavior on shownProgress { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }

    readonly property real centreX: width / 2
    readonly property real centreY: height / 2
    readonly property real radius: Math.max(0, width / 2 - 4)

    antialiasing: true
    visible: shownProgress > 0

    ShapePath {
        fillColor: pie.color
        strokeColor: "transparent"
        startX: pie.centreX
        startY: pie.centreY
        PathAngleArc {
            centerX: pie.centreX
            centerY: pie.centreY
            radiusX: pie.radius
            radiusY: pie.radius
            startAngle: -90
            sweepAngle: 360 * Math.max(0, Math.min(1, pie.shownProgress))
            moveToStart: false
        }
        PathLine { x: pie.centreX; y: pie.centreY }
    }
}
