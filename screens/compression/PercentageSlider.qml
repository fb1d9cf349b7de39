import QtQuick
import QtQuick.Controls
import Pelorin

// A titled percentage setting (0.01 to 1.0) with an optional item at the right of its title.
// While the value changes a bubble above the thumb shows it, and fades out 0.75 s after the
// last change; each change ticks the selection haptic.
Rectangle {
    id: control

    property string title
    property real value: 1
    property string suffix: ""
    property Component trailing: null
    property bool showsValue: false
    // The user moved the slider (drag, keys or the accessibility actions) to this value.
    signal edited(real value)

    readonly property string valueText: CompressionLayout.bubbleText(slider.value, suffix)

    implicitHeight: 86
    height: 86
    radius: 8
    // The quaternary system fill.
    color: SystemColors.dark ? Qt.rgba(0.463, 0.463, 0.502, 0.18) : Qt.rgba(0.455, 0.455, 0.502, 0.08)

    function changed() {
        Haptics.play(Haptics.Selection)
        showsValue = true
        hideTask.restart()
    }

    // The pending hide of the bubble; replaced by every change, stopped with the slider.
    Timer {
        id: hideTask
        interval: 750
        onTriggered: control.showsValue = false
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
            from: 0.01
            to: 1.0
            // Continuous while dragging; the keys move it in whole percent.
            stepSize: 0.01
            snapMode: Slider.NoSnap
            value: control.value
            padding: 0
            focusPolicy: Qt.StrongFocus

            Accessible.name: control.title
            Accessible.description: control.valueText
            // Qt's accessibility bridge reads the range from properties of these names, which a
            // Slider calls from and to.
            readonly property real minimumValue: from
            readonly property real maximumValue: to
            Accessible.onIncreaseAction: { increase(); moved() }
            Accessible.onDecreaseAction: { decrease(); moved() }

            onMoved: {
                control.edited(value)
                control.changed()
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
                scale: slider.pressed ? 1.1 : (slider.hovered ? 1.04 : 1)
                Behavior on scale { NumberAnimation { duration: 120 } }
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }

            // The value bubble, over the slider from its top-leading corner; it takes no room.
            Rectangle {
                objectName: "bubble"
                x: CompressionLayout.bubbleOffset(slider.width, slider.value)
                y: -30
                width: CompressionLayout.bubbleWidth(control.suffix)
                height: 24
                radius: 3
                color: SystemColors.label
                opacity: control.showsValue ? 1 : 0
                // It appears at once and fades out.
                Behavior on opacity {
                    enabled: !control.showsValue
                    NumberAnimation { duration: 200; easing.type: Easing.InOutQuad }
                }

                Text {
                    anchors.centerIn: parent
                    text: control.valueText
                    font: AppFont.of(14, Font.Bold)
                    color: SystemColors.background
                }
            }
        }
    }

    Component.onDestruction: hideTask.stop()
}
