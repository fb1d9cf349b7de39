import QtQuick
import QtQuick.Controls
import Pelorin

// The window every Pelorin screen is shown in: the application font, the system-blue tint,
// light or dark, the review prompt and the spoken-announcement element.
ApplicationWindow {
    id: window

    width: 430
    height: 932
    minimumWidth: 360
    minimumHeight: 560
    title: qsTr("Pelorin")
    color: SystemColors.background
    font: AppFont.of(17)

    palette.highlight: SystemColors.tint
    palette.highlightedText: "white"
    palette.window: SystemColors.background
    palette.windowText: SystemColors.label
    palette.base: SystemColors.secondaryGroupedBackground
    palette.text: SystemColors.label
    palette.button: SystemColors.secondaryBackground
    palette.buttonText: SystemColors.tint
    palette.mid: SystemColors.separator
    palette.dark: SystemColors.secondaryLabel
    palette.light: SystemColors.secondaryGroupedBackground

    ReviewPromptDialog {}

    // Screen readers speak an alert element when its name changes.
    Item {
        objectName: "announcer"
        width: 0
        height: 0
        Accessible.role: Accessible.AlertMessage
        Accessible.name: Announcements.latest
    }
}
