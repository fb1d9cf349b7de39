import QtQuick
import Pelorin

// A window's presentation stack with what screen readers must not see drawn for the eye
// alone: while a layer is up, the window's content and the layers under the top one are in
// `lower`, hidden, and shown through one live copy (none once a full-window layer has slid over
// them). One copy of an opaque whole, on the window's colour: in a copy of an item that holds
// opaque parts, Qt 6.4 draws the empty rest black, and a copy inside a copied item stays empty.
PresentationStack {
    id: stack

    lower: lowerLayers

    Item {
        id: lowerLayers
        anchors.fill: parent
        visible: !stack.covering

        Rectangle {
            anchors.fill: parent
            z: -1
            visible: stack.covering && stack.base !== null
            color: SystemColors.background
        }
    }

    ShaderEffectSource {
        anchors.fill: parent
        visible: stack.covering && !stack.lowerHidden
        sourceItem: visible ? lowerLayers : null
        live: true
    }
}
