import QtQuick
import QtQuick.Templates as T

// Names a dialog after its title on the item that screen readers see (the popup's own item).
// A dialog's title alone names that item only when accessibility was already on before the
// dialog was built; this holds whenever a reader connects.
Binding {
    required property T.Dialog dialog

    target: dialog.contentItem ? dialog.contentItem.parent : null
    property: "Accessible.name"
    value: dialog.title
}
