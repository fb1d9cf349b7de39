import QtQuick
import QtQuick.Controls
import QtTest
import Pelorin

// The home screen's "Choose Photos to Compress" and the full-screen cover it presents.
TestCase {
    id: testCase
    name: "PickerFromHome"
    when: windowShown
    visible: true
    width: 430
    height: 932

    Component {
        id: homeComponent
        HomeView { width: testCase.width; height: testCase.height }
    }

    // A cover whose content cannot be built: a required property is never given.
    component NeedsAValue: Item { required property int value }
    Component {
        id: brokenCoverComponent
        Item {
            property bool shown: true
            readonly property alias cover: cover
            FullScreenCover {
                id: cover
                presented: parent.shown
                onDismissed: parent.shown = false
                content: Component { NeedsAValue {} }
            }
        }
    }

    function init() {
        testHooks.reset()
        pickerHooks.reset()
    }

    function test_theActionOpensThePickerAndItsCloseButtonClosesIt() {
        pickerHooks.makeModel({ "": 2 }, 0, true)
        pickerHooks.shareLibrary()
        const home = createTemporaryObject(homeComponent, testCase)
        waitForRendering(home)
        mouseClick(findChild(home, "chooseAction"))
        compare(home.choosingPhotos, true)
        const cover = findChild(home, "pickerCover")
        tryCompare(cover, "opened", true)
        const close = findChild(cover.contentItem, "pickerClose")
        verify(close)
        tryVerify(() => findChild(cover.contentItem, "photoGrid").visible)
        mouseClick(close)
        tryCompare(home, "choosingPhotos", false)
        tryCompare(cover, "visible", false)
        // And again: the cover opens a fresh picker.
        mouseClick(findChild(home, "chooseAction"))
        tryCompare(cover, "opened", true)
        tryVerify(() => findChild(cover.contentItem, "photoGrid") !== null)
    }

    function test_aCoverThatCannotBeBuiltClosesItself() {
        ignoreWarning(new RegExp("value"))
        const holder = createTemporaryObject(brokenCoverComponent, testCase)
        tryCompare(holder, "shown", false)
        tryCompare(holder.cover, "visible", false)
    }
}
