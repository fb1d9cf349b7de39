import QtQuick

// A bright line sweeping down a photo, with a glow above it. `position` is a fraction of the
// height (0 = top). It does not clip; put it over a clipped photo.
Item {
    id: scan

    property real position: 0
    readonly property real lineY: position * height

    Rectangle {
        width: scan.width
        height: 90
        y: scan.lineY - 90
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0) }
            GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0.18) }
        }
    }
    // The line's white shadow, radius 6.
    Rectangle {
        width: scan.width
        height: 13.5
        y: scan.lineY - 6
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0) }
            GradientStop { position: 0.5; color: Qt.rgba(1, 1, 1, 0.35) }
            GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0) }
        }
    }
    Rectangle {
        width: scan.width
        height: 1.5
        y: scan.lineY
        color: Qt.rgba(1, 1, 1, 0.9)
    }
}
