import QtQuick
import QtTest
import Pelorin

// The window's alerts: how their buttons are laid out and what the keyboard answers.
TestCase {
    id: testCase
    name: "Alert"
    when: windowShown
    visible: true
    width: 430
    height: 932

    Component {
        id: alertComponent
        AlertDialog {
            id: alert
            property string first
            property string second
            property int secondRole: AlertAction.Cancel
            property var answers: []
            title: "Question"
            actions: [
                AlertAction {
                    text: alert.first
                    role: AlertAction.Destructive
                    onTriggered: alert.answers = alert.answers.concat([alert.first])
                },
                AlertAction {
                    text: alert.second
                    role: alert.secondRole
                    onTriggered: alert.answers = alert.answers.concat([alert.second])
                }
            ]
        }
    }
    Component {
        id: acknowledgementComponent
        AlertDialog {
            id: alert
            property int answers: 0
            title: "Photos Saved"
            actions: [
                AlertAction {
                    text: "OK"
                    role: AlertAction.Cancel
                    onTriggered: ++alert.answers
                }
            ]
        }
    }

    function opened(component, properties) {
        const alert = createTemporaryObject(component, testCase, properties)
        alert.open()
        tryCompare(alert, "opened", true)
        return alert
    }

    function test_buttonsSideBySideOnlyWhenBothLabelsFit_data() {
        return [
            { tag: "short", first: "Delete", second: "Don't Allow", sideBySide: true },
            { tag: "long", first: "Remove Originals", second: "Cancel", sideBySide: false },
        ]
    }
    function test_buttonsSideBySideOnlyWhenBothLabelsFit(data) {
        const alert = opened(alertComponent, { first: data.first, second: data.second })
        compare(alert.sideBySide, data.sideBySide)
        const button = findChild(alert.contentItem, "alertAction0")
        compare(button.width, data.sideBySide ? alert.cardWidth / 2 : alert.cardWidth)
        // Nothing is cut short: the label is as wide as its text.
        verify(!button.contentItem.truncated)
    }

    function test_enterAnswersWithTheCancelNeverTheDestructiveChoice() {
        const alert = opened(alertComponent, { first: "Delete", second: "Don't Allow" })
        keyClick(Qt.Key_Return)
        tryCompare(alert, "opened", false)
        compare(alert.answers, ["Don't Allow"])
    }

    function test_enterAcknowledgesOnce() {
        const alert = opened(acknowledgementComponent)
        keyClick(Qt.Key_Enter)
        tryCompare(alert, "visible", false)
        compare(alert.answers, 1)
    }

    // The plain choice has the keyboard, so Enter takes it; Escape cannot close a choice
    // without a cancel.
    function test_enterTakesThePlainChoiceEscapeLeavesItOpen() {
        const alert = opened(alertComponent, { first: "Delete", second: "Keep", secondRole: AlertAction.Default })
        keyClick(Qt.Key_Escape)
        wait(50)
        verify(alert.opened)
        compare(alert.answers, [])
        keyClick(Qt.Key_Return)
        tryCompare(alert, "visible", false)
        compare(alert.answers, ["Keep"])
    }
}
