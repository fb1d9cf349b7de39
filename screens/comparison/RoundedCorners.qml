import QtQuick
import QtQuick.Shapes

// Rounds the corners of whatever lies below by painting the background colour over them: far
// cheaper than clipping a large picture through a mask on every frame.
Item {
    id: corners

    property real radius: 16
    property color color: "white"

    enabled: false   // never takes a touch

    Repeater {
        model: 4
        Shape {
            required property int index
            width: corners.radius
            height: corners.radius
            x: index % 2 === 0 ? 0 : corners.width - width
            y: index < 2 ? 0 : corners.height - height
            rotation: [0, 90, 270, 180][index]
            ShapePath {
                strokeWidth: -1
                fillColor: corners.color
                startX: 0; startY: 0
                PathLine { x: corners.radius; y: 0 }
                PathArc { x: 0; y: corners.radius; radiusX: corners.radius; radiusY: corners.radius; direction: PathArc.Counterclockwise }
                PathLine { x: 0; y: 0 }
            }
        }
    }
}
