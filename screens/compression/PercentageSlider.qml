import QtQuick
import QtQuick.Controls
import Pelorin

// A titled percentage setting (a fraction, 0.01 to 1.0) with an optional item at the right of
// its title. While the value changes a bubble above the thumb shows it, and fades out 0.75 s
// after the last change; each change ticks the selection haptic.
Rectangle {
    id: control

    property string title
    property real value: 1
    property string suffix: ""
    property Component trailing: null
    property bool showsValue: false
    // The user moved the slider (drag, click, keys, or an assistive tool) to this value; the
    // owner stores it and gives it back through `value`.
    signal edited(real value)

    readonly property string valueText: CompressionLayout.bubbleText(control.value, suffix)

    implicitHeight: 86
    height: 86
    radius: 8
    // The quaternary system fill.
    color: SystemColors.dark ? Qt.rgba(0.463, 0.463, 0.502, 0.18) : Qt.rgba(0.455, 0.455, 0.502, 0.08)

    // Every change of the value, whoever made it (a drag, the keys, a click on the track, an
    // assistive tool setting it), ticks the haptic and shows the bubble at once; it fades out
    // 0.75 s after the last one.
    function changed() {
        Haptics.play(Haptics.Selection)
        showsValue = true
        hideTask.restart()
    }
    // Shown at once, faded out only by the hide task.
    onShowsValueChanged: {
        if (!showsValue)
            return
        bubbleFade.stop()
        bubble.opacity = 1
    }

    // Asks for a new value; nothing happens when it is the one already set.
    function edit(newValue) {
        const clamped = Math.max(0.01, Math.min(1, newValue))
        if (Math.abs(clamped - control.value) < 1e-6)
            return
        control.edited(clamped)
        control.changed()
    }

    // The pending hide of the bubble; replaced by every change, stopped with the slider.
    Timer {
        id: hideTask
        interval: 750
        onTriggered: {
            control.showsValue = false
            bubbleFade.start()
        }
    }
    NumberAnimation {
        id: bubbleFade
        target: bubble
        property: "opacity"
        to: 0
        duration: 200
        easing.type: Easing.InOutQuad
    }

    Column {
        anchors { fill: parent; margins: 12 }
        spacing: 10

        Item {
            width: parent.width
            height: 22

            Text {
                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                width: Math.min(implicitWidth, parent.width - trailingLoader.width - 8)
                text: control.title
                font: AppFont.of(18, Font.Bold)
                color: SystemColors.label
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            Loader {
                id: trailingLoader
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                sourceComponent: control.trailing
            }
        }

        Slider {
            id: slider
            objectName: "slider"
            width: parent.width
            height: 30
            // In percent, so that screen readers get the figure the bubble shows; the setting
            // itself stays a fraction. Continuous under the pointer (handled below); the keys
            // and the accessibility actions move it in whole percent.
            from: 1
            to: 100
            stepSize: 1
            snapMode: Slider.NoSnap
            value: control.value * 100
            padding: 0
            focusPolicy: Qt.StrongFocus

            Accessible.name: control.title
            Accessible.description: control.valueText
            // Qt's accessibility bridge reads the range from properties of these names, which a
            // Slider calls from and to.
            readonly property real minimumValue: from
            readonly property real maximumValue: to
            Accessible.onIncreaseAction: control.edit(control.value + 0.01)
            Accessible.onDecreaseAction: control.edit(control.value - 0.01)

            // The value moves away from the setting only by the user's hand: a drag, or an
            // assistive tool writing it. The setting's own changes come back equal.
            onValueChanged: control.edit(value / 100)

            Keys.onPressed: (event) => {
                const steps = {
                    [Qt.Key_Left]: -0.01, [Qt.Key_Down]: -0.01, [Qt.Key_Right]: 0.01, [Qt.Key_Up]: 0.01,
                    [Qt.Key_PageDown]: -0.1, [Qt.Key_PageUp]: 0.1,
                }
                if (event.key === Qt.Key_Home)
                    control.edit(0.01)
                else if (event.key === Qt.Key_End)
                    control.edit(1)
                else if (steps[event.key] !== undefined)
                    control.edit(control.value + steps[event.key])
                else
                    return
                event.accepted = true
            }

            // The pointer is handled here rather than by the slider, which moves the thumb to
            // wherever it is pressed, and again on release. A press on the thumb drags it from
            // where it was taken, so a press and release in place changes nothing; a press on the
            // track steps a tenth towards it, and again while held, as desktop sliders do.
            MouseArea {
                id: track
                anchors.fill: parent
                preventStealing: true
                property bool dragging: false
                property real grabOffset: 0
                property real target: 0
                readonly property real usable: slider.availableWidth - slider.handle.width

                function valueAt(x) {
                    const position = usable > 0 ? Math.max(0, Math.min(1, (x - slider.leftPadding - slider.handle.width / 2) / usable)) : 0
                    return 0.01 + position * 0.99
                }
                function step() {
                    const here = control.value
                    const next = target > here ? Math.min(here + 0.1, target) : Math.max(here - 0.1, target)
                    control.edit(next)
                    if (Math.abs(next - target) < 1e-6)
                        repeat.stop()
                }
                onPressed: (mouse) => {
                    slider.forceActiveFocus(Qt.MouseFocusReason)
                    const handle = slider.handle
                    if (mouse.x >= handle.x && mouse.x <= handle.x + handle.width) {
                        dragging = true
                        grabOffset = mouse.x - (handle.x + handle.width / 2)
                        return
                    }
                    target = valueAt(mouse.x)
                    step()
                    repeat.interval = 400
                    repeat.restart()
                }
                onPositionChanged: (mouse) => {
                    if (dragging)
                        control.edit(valueAt(mouse.x - grabOffset))
                }
                onReleased: { dragging = false; repeat.stop() }
                onCanceled: { dragging = false; repeat.stop() }
                Timer {
                    id: repeat
                    repeat: true
                    onTriggered: {
                        interval = 80
                        track.step()
                    }
                }
            }

            background: Item {
                x: slider.leftPadding
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                width: slider.availableWidth
                height: 4
                Rectangle {
                    anchors.fill: parent
                    radius: 2
                    color: SystemColors.dark ? Qt.rgba(0.471, 0.471, 0.502, 0.36) : Qt.rgba(0.471, 0.471, 0.502, 0.2)
                }
                Rectangle {
                    width: slider.visualPosition * parent.width
                    height: parent.height
                    radius: 2
                    color: SystemColors.tint
                }
            }
            handle: Rectangle {
                x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                width: 28
                height: 28
                radius: 14
                color: "white"
                border.width: slider.visualFocus ? 2 : 0.5
                border.color: slider.visualFocus ? SystemColors.tint : Qt.rgba(0, 0, 0, 0.12)
                scale: track.dragging ? 1.1 : (slider.hovered ? 1.04 : 1)
                Behavior on scale { NumberAnimation { duration: 120 } }
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }

            // The value bubble, over the slider from its top-leading corner; it takes no room.
            Rectangle {
                id: bubble
                objectName: "bubble"
                x: CompressionLayout.bubbleOffset(slider.width, control.value, width)
                y: -30
                width: CompressionLayout.bubbleWidth(control.suffix)
                height: 24
                radius: 3
                color: SystemColors.label
                opacity: 0

                Text {
                    anchors.centerIn: parent
                    text: control.valueText
                    font: AppFont.of(14, Font.Bold)
                    color: SystemColors.background
                }
            }
        }
    }

    Component.onDestruction: {
        hideTask.stop()
        repeat.stop()
    }
}
