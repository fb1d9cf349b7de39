import QtQuick
import QtTest
import Pelorin

TestCase {
    id: testCase
    name: "HomeView"
    when: windowShown
    visible: true
    width: 430
    height: 932

    Component {
        id: homeComponent
        HomeView { width: testCase.width; height: testCase.height }
    }

    function init() {
        testHooks.reset()
    }

    function test_settingsShortcutPresentsSheetUntilDismissed() {
        const home = createTemporaryObject(homeComponent, testCase)
        waitForRendering(home)
        mouseClick(findChild(home, "settingsShortcut"))
        compare(home.sheet, "settings")
        const sheet = findChild(home, "settingsSheet")
        tryCompare(sheet, "opened", true)
        verify(!findChild(home, "moreAppsSheet").visible)
        keyClick(Qt.Key_Escape)
        tryCompare(home, "sheet", "")
        tryCompare(sheet, "visible", false)
    }

    // The shipped list is empty: no shortcut to a blank sheet, and Settings takes the row.
    function test_moreAppsIsOfferedOnlyWithProducts() {
        const home = createTemporaryObject(homeComponent, testCase)
        waitForRendering(home)
        const moreApps = findChild(home, "moreAppsShortcut")
        const settings = findChild(home, "settingsShortcut")
        const row = findChild(home, "shortcutRow")
        compare(AppConfiguration.moreApps.length, 0)
        verify(!moreApps.visible)
        compare(settings.width, row.width)
        home.sheet = "moreApps"
        wait(50)
        verify(!findChild(home, "moreAppsSheet").visible)
        home.sheet = ""
        testHooks.setMoreApps([{ id: "app.example.One", icon: "AppIconPreview", title: "One", detail: "First" }])
        verify(moreApps.visible)
        verify(settings.width < row.width / 2)
    }

    function test_moreAppsShortcutPresentsItsSheet() {
        testHooks.setMoreApps([{ id: "app.example.One", icon: "AppIconPreview", title: "One", detail: "First" }])
        const home = createTemporaryObject(homeComponent, testCase)
        waitForRendering(home)
        mouseClick(findChild(home, "moreAppsShortcut"))
        compare(home.sheet, "moreApps")
        tryCompare(findChild(home, "moreAppsSheet"), "opened", true)
        home.sheet = ""
        tryCompare(findChild(home, "moreAppsSheet"), "visible", false)
    }

    function test_draggingSheetDownDismissesIt_data() {
        return [
            { tag: "short drag springs back", distance: 60, dismissed: false },
            { tag: "long drag dismisses", distance: 400, dismissed: true },
        ]
    }

    function test_draggingSheetDownDismissesIt(data) {
        const home = createTemporaryObject(homeComponent, testCase)
        waitForRendering(home)
        home.sheet = "settings"
        const sheet = findChild(home, "settingsSheet")
        tryCompare(sheet, "opened", true)
        const grabber = findChild(sheet.contentItem, "sheetGrabber")
        mouseDrag(grabber, grabber.width / 2, 10, 0, data.distance)
        if (data.dismissed) {
            tryCompare(home, "sheet", "")
        } else {
            tryCompare(sheet, "dragOffset", 0)
            compare(home.sheet, "settings")
        }
    }

    function test_shortShortcutRowKeepsItsHeight() {
        const home = createTemporaryObject(homeComponent, testCase)
        home.height = 500
        waitForRendering(home)
        compare(findChild(home, "shortcutRow").height, 120)
        const centre = findChild(home, "homeCentre")
        verify(centre.height > 0)
        verify(centre.height < 500 - 120)
    }
}
