import QtQuick
import QtTest
import Pelorin

TestCase {
    id: testCase
    name: "SettingsView"
    when: windowShown
    visible: true
    width: 430
    height: 932

    Component {
        id: settingsComponent
        SettingsView { width: 430; height: 900 }
    }

    function init() {
        testHooks.reset()
        Preferences.keepOriginalDate = false
    }

    function test_switchWritesThePreferenceAtOnce() {
        const view = createTemporaryObject(settingsComponent, testCase)
        waitForRendering(view)
        const toggle = findChild(view, "keepDateSwitch")
        verify(!toggle.checked)
        mouseClick(toggle)
        verify(Preferences.keepOriginalDate)
        compare(testHooks.storedPreference("KEEP_ORIGINAL_DATE"), "true")
        mouseClick(toggle)
        compare(testHooks.storedPreference("KEEP_ORIGINAL_DATE"), "false")
    }

    function test_switchFollowsAWriteFromElsewhere() {
        const view = createTemporaryObject(settingsComponent, testCase)
        waitForRendering(view)
        const toggle = findChild(view, "keepDateSwitch")
        Preferences.keepOriginalDate = true
        verify(toggle.checked)
        // A click on the row's label toggles too.
        mouseClick(findChild(view, "keepDateRow"), 40, 22)
        verify(!Preferences.keepOriginalDate)
    }

    function test_contactSupportWithoutMailProgramDoesNothing() {
        testHooks.canSendMail = false
        const view = createTemporaryObject(settingsComponent, testCase)
        waitForRendering(view)
        mouseClick(findChild(view, "supportRow"))
        compare(view.sheet, "")
        compare(testHooks.openedUrls.length, 0)
    }

    function test_contactSupportWritesToSupportThenDismisses() {
        const view = createTemporaryObject(settingsComponent, testCase)
        waitForRendering(view)
        mouseClick(findChild(view, "supportRow"))
        tryCompare(view, "sheet", "")
        compare(testHooks.openedUrls,
                ["mailto:" + AppConfiguration.supportEmail + "?subject=General%20-%20Pelorin%20Support"])
    }

    function test_aboutOpensAsSheetAndEscapeCloses() {
        const view = createTemporaryObject(settingsComponent, testCase)
        waitForRendering(view)
        mouseClick(findChild(view, "aboutRow"))
        compare(view.sheet, "about")
        const sheet = findChild(view, "aboutSheet")
        tryCompare(sheet, "opened", true)
        keyClick(Qt.Key_Escape)
        tryCompare(view, "sheet", "")
        tryCompare(sheet, "visible", false)
    }
}
