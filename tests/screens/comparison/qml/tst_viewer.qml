import QtQuick
import QtTest
import Pelorin

TestCase {
    id: testCase
    name: "ImageViewerView"
    when: windowShown
    visible: true
    width: 430
    height: 932

    // Two quick taps of a finger (the test's mouse clicks are spaced too far apart to pair).
    function doubleTap(item, x, y) {
        const touch = touchEvent(item)
        touch.press(0, item, x, y).commit()
        touch.release(0, item, x, y).commit()
        touch.press(0, item, x, y).commit()
        touch.release(0, item, x, y).commit()
    }

    Component {
        id: viewerComponent
        AppNavigation {
            id: nav
            width: 430
            height: 932
            property var photo
            content: Component { ImageViewerView { photo: nav.photo; version: PhotoVersion.Compressed } }
        }
    }

    function open(photo) {
        const nav = createTemporaryObject(viewerComponent, testCase, { photo: photo })
        tryVerify(() => nav.currentScreen !== null)
        return nav
    }

    function test_switchChangesTheFiguresAndTheShareLabel() {
        const photo = photos.pair(4200000, 1100000)
        const nav = open(photo)
        const screen = nav.currentScreen
        compare(findChild(screen, "versionLabel").text, "Compressed")
        compare(findChild(screen, "versionSize").text, "1.1 MB")
        const share = findChild(nav, "shareButton")
        compare(share.Accessible.name, "Share, Compressed Version")
        const picker = findChild(nav, "versionPicker")
        mouseClick(picker, picker.width / 4, picker.height / 2)
        compare(screen.version, PhotoVersion.Original)
        compare(findChild(screen, "versionLabel").text, "Original")
        compare(share.Accessible.name, "Share, Original Version")
    }

    function test_quickSwitchesEndWithTheIconVisible() {
        const nav = open(photos.pair(300000, 100000))
        const screen = nav.currentScreen
        const share = findChild(nav, "shareButton")
        for (let i = 0; i < 5; ++i) {
            screen.version = i % 2 === 0 ? PhotoVersion.Original : PhotoVersion.Compressed
            wait(40)
        }
        verify(screen.shareSwapping)
        tryCompare(screen, "shareSwapping", false, 1000)
        tryCompare(share.contentItem, "opacity", 1, 2000)
        tryCompare(share.contentItem, "scale", 1, 2000)
        tryCompare(findChild(share, "symbol"), "blur", 0, 2000)
    }

    // A switch blurs the share icon as it shrinks away, and the new size rolls in.
    function test_switchBlursTheIconAndRollsTheSize() {
        const nav = open(photos.pair(300000, 100000))
        const screen = nav.currentScreen
        const symbol = findChild(findChild(nav, "shareButton"), "symbol")
        let blurred = 0
        const onBlur = () => blurred = Math.max(blurred, symbol.blur)
        symbol.blurChanged.connect(onBlur)
        screen.version = PhotoVersion.Original
        compare(findChild(screen, "leavingSize").text, "100.0 kB")
        tryCompare(screen, "shareSwapping", false, 1000)
        symbol.blurChanged.disconnect(onBlur)
        verify(blurred > 2.5, "blurred by " + blurred)
        tryCompare(findChild(screen, "leavingSize"), "opacity", 0, 1000)
        compare(findChild(screen, "versionSize").text, "300.0 kB")
    }

    function test_zoomStaysAcrossSwitches() {
        const nav = open(photos.pair(300000, 100000))
        const screen = nav.currentScreen
        const picture = findChild(screen, "picture")
        tryVerify(() => findChild(screen, "compressedPhoto").hasImage, 5000)
        doubleTap(picture, picture.width / 2 + 40, picture.height / 2)
        tryCompare(screen.zoom, "scale", 3, 2000)
        const offset = screen.zoom.offsetX
        screen.version = PhotoVersion.Original
        compare(screen.zoom.scale, 3)
        compare(screen.zoom.offsetX, offset)
        verify(findChild(screen, "resetZoomButton").visible)
    }

    function test_shareHandsOverTheShownFile() {
        const photo = photos.pair(300000, 100000)
        const nav = open(photo)
        const screen = nav.currentScreen
        findChild(nav, "shareButton").Accessible.pressAction()
        const sheet = findChild(screen, "shareSheet")
        tryCompare(sheet, "opened", true)
        compare(sheet.file, photo.outputUrl)
        findChild(sheet, "openChoice").clicked()
        compare(photos.openedUrls(), [photo.outputUrl.toString()])
        tryCompare(screen, "sharing", undefined)
        screen.version = PhotoVersion.Original
        screen.share()
        tryCompare(sheet, "opened", true)
        compare(sheet.file, photo.originalUrl)
        keyClick(Qt.Key_Escape)
        tryCompare(screen, "sharing", undefined)
    }

    function test_closeButtonAsksToClose() {
        const nav = open(photos.pair(300000, 100000))
        const screen = nav.currentScreen
        let closed = false
        screen.closeRequested.connect(() => closed = true)
        const close = findChild(nav, "closeButton")
        compare(close.Accessible.name, "Close")
        close.forceActiveFocus()
        keyClick(Qt.Key_Space)
        verify(closed)
    }
}
