import QtQuick
import QtQuick.Shapes
import Pelorin

// A symbol by its name ("checkmark", "arrow.forward", …) in a colour: the icon theme's drawing
// where the symbol table names one, otherwise one of the few drawn here, in a 24-unit square
// scaled to the item, stroked `weight` units wide (2 is about a semibold symbol).
Item {
    id: symbolItem

    property string symbol
    property color color: "black"
    property real weight: 2

    readonly property bool themed: icon.valid

    TintedIcon {
        id: icon
        anchors.fill: parent
        visible: valid
        symbol: symbolItem.symbol
        color: symbolItem.color
    }

    // Outlines in the 24-unit square, for symbols the theme has nothing fitting for.
    readonly property var drawings: ({
        "arrow.forward": ["M 3.5 12 H 20", "M 13 5 L 20 12 L 13 19"],
        "arrow.right": ["M 3.5 12 H 20", "M 13 5 L 20 12 L 13 19"],
        "plus.magnifyingglass": ["M 17 10 A 7 7 0 1 1 3 10 A 7 7 0 1 1 17 10 Z", "M 15.2 15.2 L 21 21",
                                 "M 10 6.6 V 13.4", "M 6.6 10 H 13.4"],
        // A hand whose forefinger taps, two rings over its tip.
        "hand.tap": ["M 8.4 15.6 V 9.6 A 1.6 1.6 0 0 1 11.6 9.6 V 13.4 A 1.4 1.4 0 0 1 14.4 13.4 V 14 "
                     + "A 1.4 1.4 0 0 1 17.2 14 V 14.6 A 1.2 1.2 0 0 1 19.6 14.6 V 18 "
                     + "C 19.6 20.6 18 22.4 15.4 22.4 H 13.4 C 11.6 22.4 10.6 21.6 9.6 20.4 "
                     + "L 5.8 16.6 A 1.3 1.3 0 0 1 7.8 15 L 8.4 15.6",
                     "M 6.8 7.2 A 4 4 0 0 1 13.2 7.2", "M 4.8 5.7 A 6.5 6.5 0 0 1 15.2 5.7"],
        "xmark": ["M 5 5 L 19 19", "M 19 5 L 5 19"],
    })

    Shape {
        id: drawn
        visible: !icon.valid && symbolItem.drawings[symbolItem.symbol] !== undefined
        width: 24
        height: 24
        scale: Math.min(symbolItem.width, symbolItem.height) / 24
        transformOrigin: Item.TopLeft
        x: (symbolItem.width - 24 * scale) / 2
        y: (symbolItem.height - 24 * scale) / 2
        antialiasing: true

        readonly property var paths: visible ? symbolItem.drawings[symbolItem.symbol] : []

        component Stroke: ShapePath {
            property int part
            strokeColor: symbolItem.color
            strokeWidth: symbolItem.weight
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: drawn.paths.length > part ? drawn.paths[part] : "" }
        }
        Stroke { part: 0 }
        Stroke { part: 1 }
        Stroke { part: 2 }
        Stroke { part: 3 }
    }
}
