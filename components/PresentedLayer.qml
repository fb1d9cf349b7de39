import QtQuick
import Pelorin

// One layer of the window's presentation stack (PresentationStack): the base of Sheet,
// FullScreenCover and AlertDialog. It is declared where its screen presents it and, while it
// is open, lives in the stack above every earlier layer, filling the window: a backdrop that
// takes every click, hover and wheel turn the panel leaves (so nothing underneath gets them),
// and the panel, which derived types place and fill. Only the top layer takes input and is
// seen by screen readers; open() moves the keyboard into it, and its closing gives the
// keyboard back to the control that had it.
//   open(), close(), shown (open or animating), opened (in place), aboutToShow(),
//   aboutToHide(), closed(), title (what screen readers call it)
FocusScope {
    id: layer

    property string title
    // What Escape does: close (true), or nothing (false: a choice must be made, work runs).
    property bool closesOnEscape: true
    property bool closesOnPressOutside: false
    // The panel fills the window with an opaque background: once it is in place, nothing
    // underneath is drawn at all.
    property bool opaque: false
    property color dimColor: "transparent"
    // The control that has the keyboard when the layer opens; by default the first one in the
    // panel's tab order.
    property Item initialFocusItem: null
    property Animation enter
    property Animation exit
    // Geometry and children of the visible part.
    readonly property alias panel: panel
    default property alias panelData: panel.data

    // "", "opening", "open" or "closing".
    property string phase: ""
    readonly property bool opened: phase === "open"
    // Open or animating. `visible` follows it, except while the layer is covered: then it is
    // false (the layer is hidden, drawn through the stack's copy).
    readonly property bool shown: phase !== ""
    // Set by the stack: a later layer is above this one.
    property bool covered: false
    property PresentationStack stack: null
    // The item that had the keyboard before this layer opened; it gets it back.
    property Item opener: null
    property bool openerHadVisualFocus: false

    signal aboutToShow()
    signal aboutToHide()
    signal closed()

    visible: shown
    enabled: !covered
    anchors.fill: parent

    function open() {
        if (phase === "opening" || phase === "open")
            return
        const found = PresentationStack.stack()
        if (!found) {
            // Not in a window yet: it opens once it is.
            waitsForWindow = true
            return
        }
        waitsForWindow = false
        if (exit)
            exit.stop()
        aboutToShow()
        stack = found
        phase = "opening"
        found.present(layer)
        found.focusTop()
        if (enter)
            enter.restart()
        else
            phase = "open"
    }

    property bool waitsForWindow: false
    onWindowChanged: if (waitsForWindow) open()

    function close() {
        waitsForWindow = false
        if (phase !== "opening" && phase !== "open")
            return
        if (enter)
            enter.stop()
        aboutToHide()
        phase = "closing"
        if (stack)
            stack.leaving(layer)
        if (exit)
            exit.restart()
        else
            finishClosing()
    }

    function finishClosing() {
        if (phase !== "closing")
            return
        phase = ""
        if (stack)
            stack.remove(layer)
        closed()
    }

    // Escape reaches the layer when nothing inside took it.
    Keys.onEscapePressed: event => {
        event.accepted = true
        if (layer.closesOnEscape)
            layer.close()
    }

    onPhaseChanged: if (stack) stack.arrange()
    Component.onDestruction: {
        if (stack)
            stack.remove(layer)
        if (namesWindow)
            WindowTitle.dismiss(layer)
    }

    // A screen (sheet or cover, not an alert) names the window while it is on top, and nothing
    // is prompted over it while it slides in or out.
    property bool namesWindow: false
    ReviewPromptHold { active: layer.namesWindow && ((layer.enter && layer.enter.running) || (layer.exit && layer.exit.running)) }
    onAboutToShow: if (namesWindow) WindowTitle.present(layer)
    onAboutToHide: if (namesWindow) WindowTitle.dismiss(layer)

    Connections {
        target: layer.enter
        function onFinished() {
            if (layer.phase === "opening")
                layer.phase = "open"
        }
    }
    Connections {
        target: layer.exit
        function onFinished() { layer.finishClosing() }
    }

    Item {
        id: body
        anchors.fill: parent

        MouseArea {
            objectName: "layerBackdrop"
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onPressed: mouse => {
                mouse.accepted = true
                if (layer.closesOnPressOutside && layer.opened)
                    layer.close()
            }
            onWheel: wheel => wheel.accepted = true
            Accessible.ignored: true

            Rectangle {
                anchors.fill: parent
                color: layer.dimColor
                visible: layer.phase !== "closing"
            }
        }

        Item {
            id: panel
            objectName: "layerPanel"
            Accessible.role: Accessible.Dialog
            Accessible.name: layer.title
            Accessible.ignored: !layer.shown
        }
    }
}
