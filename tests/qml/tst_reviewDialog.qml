import QtQuick
import QtTest
import Pelorin

TestCase {
    id: testCase
    name: "ReviewPromptDialog"
    when: windowShown
    visible: true
    width: 430
    height: 932

    Component {
        id: dialogComponent
        ReviewPromptDialog {}
    }

    function init() {
        testHooks.reset()
    }

    function test_requestOpensDialogAndRateOpensProductPage() {
        const dialog = createTemporaryObject(dialogComponent, testCase)

        verify(!dialog.visible)
        ReviewPrompt.requestReview()
        tryCompare(dialog, "opened", true)
        compare(dialog.title, "Enjoying Pelorin?")
        mouseClick(findChild(dialog.contentItem, "alertAction1"))
        tryCompare(dialog, "visible", false)
        compare(testHooks.openedUrls, [AppConfiguration.productPage.toString()])
    }

    function test_notNowOpensNothing() {
        const dialog = createTemporaryObject(dialogComponent, testCase)
        ReviewPrompt.requestReview()
        tryCompare(dialog, "opened", true)
        keyClick(Qt.Key_Escape)
        tryCompare(dialog, "visible", false)
        compare(testHooks.openedUrls.length, 0)
    }
}
