import QtQuick

// One button of an AlertDialog.
QtObject {
    enum Role { Default, Cancel, Destructive }

    property string text
    property int role: AlertAction.Default
    signal triggered()
}
