import QtQuick
import Pelorin

// Writing to support: the desktop's mail program opens with the support address and the
// fixed subject; whatever happens there, this presentation then dismisses itself.
Item {
    id: mail

    signal dismiss()

    Component.onCompleted: {
        MailComposer.compose(AppConfiguration.supportEmail, qsTr("General - Pelorin Support"))
        // Dismissed on the next turn, so the presenter is not changed while it builds this.
        Qt.callLater(mail.dismiss)
    }
}
