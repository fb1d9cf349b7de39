import QtQuick
import QtQuick.Controls
import Pelorin

// The window every Pelorin screen is shown in: the application font, the system-blue tint,
// light or dark, the review prompt and the spoken-announcement element. What it is given is its
// content; every sheet, cover and alert is a layer of its presentation stack, above it.
ApplicationWindow {
    id: window

    default property alias content: base.data

    width: 430
    height: 932
    // Every screen still works at this size (the application places and sizes the window):
    // narrower, the results' summary runs its compressed size under the saving.
    minimumWidth: 390
    minimumHeight: 560
    title: WindowTitle.title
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

    Item {
        id: base
        objectName: "windowContent"
        anchors.fill: parent

        ReviewPromptDialog {}
    }

    WindowPresentations {
        base: base
    }

    // Screen readers speak an alert element when it appears and when its name changes. It is
    // in the accessibility tree only while it has something to say: an empty alert that is
    // always there is noise to anyone walking the tree.
    Item {
        id: announcer
        objectName: "announcer"
        property string text
        width: 0
        height: 0
        visible: text.length > 0
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
        Accessible.ignored: !visible

        Connections {
            target: Announcements
            function onAnnounced(text) {
                // Emptied first, so saying the same thing again is spoken again.
                announcer.text = ""
                announcer.text = text
                quiet.restart()
            }
        }
        // Long enough for a reader to pick the text up and speak it.
        Timer {
            id: quiet
            interval: 10000
            onTriggered: announcer.text = ""
        }
    }
}
