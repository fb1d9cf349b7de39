import QtQuick

// Hands a text's old words to a copy of it when they change, for an animation that moves or
// fades them out as the new words come in: from the second text on, `leaving` takes the words
// `target` had, in its colour, and `change` starts. A change while not `enabled` shows at once.
QtObject {
    id: handOver

    required property Text target
    required property Text leaving
    required property Animation change
    property bool enabled: true

    property string previous: ""
    Component.onCompleted: previous = target.text

    readonly property Connections watching: Connections {
        target: handOver.target
        function onTextChanged() {
            if (handOver.enabled && handOver.previous !== "") {
                handOver.leaving.text = handOver.previous
                handOver.leaving.color = handOver.target.color
                handOver.change.restart()
            }
            handOver.previous = handOver.target.text
        }
    }
}
