import QtQuick
import Pelorin

// Pinch, pan and double-tap zoom for the content placed inside, bound to a PhotoZoomState
// shared with other pictures. The content is laid out at the full size of this item, scaled
// around its centre and shifted by the zoom's offset, and clipped here.
//
// Pan works only while zoomed in, so at scale 1 a drag scrolls the view around. Desktop
// additions: Ctrl + wheel and a touchpad pinch zoom around the pointer, and the focused
// picture answers +, - and 0.
Item {
    id: zoomable

    required property PhotoZoomState zoom
    // The shown image's size in pixels, or undefined: the content size then equals this item.
    property var imageSize
    default property alias content: canvas.data

    readonly property size viewSize: Qt.size(width, height)
    readonly property size contentSize: zoom.contentSize(imageSize, viewSize)
    readonly property bool pinching: touchPinch.active || touchpadPinch.active
    readonly property bool panning: pan.active

    property real pinchStart: -1
    property point dragStart

    function zoomBy(factor) {
        zoom.zoomTo(zoom.scale * factor, contentSize, viewSize)
    }

    clip: true
    activeFocusOnTab: true
    Accessible.role: Accessible.Graphic
    Accessible.focusable: true

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Plus || event.key === Qt.Key_Equal) {
            zoomBy(1.25)
            event.accepted = true
        } else if (event.key === Qt.Key_Minus) {
            zoomBy(1 / 1.25)
            event.accepted = true
        } else if (event.key === Qt.Key_0) {
            zoom.reset()
            event.accepted = true
        }
    }

    Item {
        id: canvas
        width: zoomable.width
        height: zoomable.height
        x: zoomable.zoom.offsetX
        y: zoomable.zoom.offsetY
        scale: zoomable.zoom.scale
        transformOrigin: Item.Center
    }

    // Shows where the keyboard is.
    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.width: 2
        border.color: SystemColors.tint
        visible: zoomable.activeFocus && KeyboardFocus.shown
    }

    DragHandler {
        id: pan
        target: null
        enabled: zoomable.zoom.zoomedIn
        dragThreshold: 10
        onActiveChanged: if (active) zoomable.dragStart = Qt.point(zoomable.zoom.offsetX, zoomable.zoom.offsetY)
        onTranslationChanged: {
            if (!active)
                return
            zoomable.zoom.panTo(Qt.point(zoomable.dragStart.x + translation.x, zoomable.dragStart.y + translation.y),
                                zoomable.contentSize, zoomable.viewSize)
        }
    }

    PinchHandler {
        id: touchPinch
        target: null
        acceptedDevices: PointerDevice.TouchScreen
        onActiveChanged: zoomable.pinchStart = active ? zoomable.zoom.scale : -1
        onActiveScaleChanged: {
            if (active && zoomable.pinchStart > 0)
                zoomable.zoom.zoomTo(zoomable.pinchStart * activeScale, zoomable.contentSize, zoomable.viewSize)
        }
    }

    // A touchpad pinch zooms around the pointer, like Ctrl + wheel.
    PinchHandler {
        id: touchpadPinch
        target: null
        acceptedDevices: PointerDevice.TouchPad
        onActiveChanged: zoomable.pinchStart = active ? zoomable.zoom.scale : -1
        onActiveScaleChanged: {
            if (active && zoomable.pinchStart > 0)
                zoomable.zoom.zoomAround(zoomable.pinchStart * activeScale, centroid.position,
                                         zoomable.contentSize, zoomable.viewSize)
        }
    }

    TapHandler {
        acceptedButtons: Qt.LeftButton
        onDoubleTapped: (eventPoint) => {
            zoomable.forceActiveFocus(Qt.MouseFocusReason)
            zoomable.zoom.toggle(eventPoint.position, zoomable.contentSize, zoomable.viewSize)
        }
    }

    WheelHandler {
        acceptedModifiers: Qt.ControlModifier
        onWheel: (event) => {
            const steps = (event.angleDelta.y !== 0 ? event.angleDelta.y : event.pixelDelta.y) / 120
            zoomable.zoom.zoomAround(zoomable.zoom.scale * Math.pow(1.25, steps), point.position,
                                     zoomable.contentSize, zoomable.viewSize)
        }
    }
}
