import QtQuick
import QtQuick.Templates as T
import Pelorin

// The base of every pressable control: derive from it instead of T.AbstractButton and the
// control is usable without a mouse and by screen readers.
//   PressableBase {
//       text: qsTr("Close")                  // also its spoken name; a control that shows only
//                                            // a symbol still sets text (or Accessible.name)
//       onClicked: …                         // runs for a click, Space, Enter/Return and the
//                                            // accessibility press action alike
//       background: Rectangle { color: parent.pressed ? … : parent.hovered ? … : … }
//   }
// A toggle sets `checkable: true` and binds `checked`; it reports itself as a checked or
// unchecked check box, and `toggled` follows every way of pressing it. The focus ring shows
// only when the control was reached by keyboard; focusRingRadius matches the control's shape
// and a negative focusRingOutset draws it inside (for rows in a clipped card). Another role
// (a tab, a selectable cell) is set with Accessible.role as usual; the press paths stay.
// Presented screens use Sheet, FullScreenCover and AlertDialog: they are dialogs named after
// their titles and close on Escape.
T.AbstractButton {
    id: control

    property real focusRingRadius: 8
    property real focusRingOutset: 3

    // What a click does, for the other ways of pressing: Enter, Return and assistive tools.
    function triggerPress() {
        if (!enabled)
            return
        if (checkable) {
            toggle()
            toggled()
        }
        clicked()
    }

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus

    Accessible.role: checkable ? Accessible.CheckBox : Accessible.Button
    Accessible.name: text
    Accessible.checkable: checkable
    Accessible.checked: checked
    Accessible.onPressAction: control.triggerPress()
    Accessible.onToggleAction: control.triggerPress()

    // Space is the control's own; Enter and Return press it too, as desktop users expect.
    Keys.onReturnPressed: event => { control.triggerPress(); event.accepted = true }
    Keys.onEnterPressed: event => { control.triggerPress(); event.accepted = true }

    HoverHandler {
        cursorShape: control.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
    }

    FocusRing {
        objectName: "focusRing"
        shown: control.visualFocus
        radius: control.focusRingRadius + control.focusRingOutset
        anchors.margins: -control.focusRingOutset
    }
}
