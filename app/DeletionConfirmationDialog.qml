import QtQuick
import Pelorin

// The photo library's question before it moves photos to the Trash, above everything else in
// the window. Escape, like "Don't Allow", deletes nothing.
AlertDialog {
    id: dialog

    title: DeletionConfirmation.title
    message: DeletionConfirmation.message

    actions: [
        AlertAction {
            text: qsTr("Don't Allow")
            role: AlertAction.Cancel
            onTriggered: DeletionConfirmation.answer(false)
        },
        AlertAction {
            text: qsTr("Delete")
            role: AlertAction.Destructive
            onTriggered: DeletionConfirmation.answer(true)
        }
    ]

    Component.onCompleted: {
        DeletionConfirmation.attachDialog(dialog)
        if (DeletionConfirmation.pending)
            open()
    }

    Connections {
        target: DeletionConfirmation
        function onQuestionChanged() {
            if (DeletionConfirmation.pending && !dialog.opened)
                dialog.open()
        }
    }
}
