import QtQuick
import QtTest
import Pelorin

TestCase {
    id: testCase
    name: "ComparisonView"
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
        id: screenComponent
        AppNavigation {
            id: nav
            width: 430
            height: 932
            property var photo
            content: Component { ComparisonView { photo: nav.photo } }
        }
    }

    function open(photo) {
        const nav = createTemporaryObject(screenComponent, testCase, { photo: photo })
        tryVerify(() => nav.currentScreen !== null)
        return nav.currentScreen
    }

    function test_summaryOfAFourMegabyteOriginal() {
        const screen = open(photos.pair(4200000, 1100000))
        tryVerify(() => screen.compressed !== undefined, 5000)
        compare(findChild(screen, "smallerText").text, "74% smaller")
        compare(findChild(screen, "savedText").text.trim(), "3.1 MB saved")
        const bar = findChild(screen, "sizeBar")
        tryVerify(() => Math.abs(findChild(screen, "sizeBarFill").width / bar.width - 1.1 / 4.2) < 0.01, 3000)
        const summary = findChild(screen, "summary")
        verify(summary.Accessible.name.indexOf("4.2 MB") >= 0)
        verify(summary.Accessible.name.indexOf("800×600") >= 0)
    }

    function test_missingCompressedFileLeavesItsColumnBlank() {
        const photo = photos.pair(300000, 100000)
        photos.remove(photo.outputUrl)
        const screen = open(photo)
        tryVerify(() => screen.original !== undefined, 5000)
        const compressedCard = findChild(screen, "compressedCard")
        const originalCard = findChild(screen, "originalCard")
        compare(screen.compressed, undefined)
        verify(!findChild(screen, "savingText").visible)
        const bar = findChild(screen, "sizeBar")
        compare(findChild(screen, "sizeBarFill").width, bar.width)
        tryVerify(() => findChild(originalCard, "photo").hasImage, 5000)
        tryVerify(() => !findChild(compressedCard, "photo").loading, 5000)
        verify(!findChild(compressedCard, "photo").hasImage)
    }

    function test_bothCardsZoomTogetherAndResetTogether() {
        const screen = open(photos.pair(300000, 100000))
        const compressedCard = findChild(screen, "compressedCard")
        const originalCard = findChild(screen, "originalCard")
        tryVerify(() => findChild(compressedCard, "photo").hasImage && findChild(originalCard, "photo").hasImage, 5000)
        const zoomable = findChild(compressedCard, "zoomable")
        doubleTap(zoomable, zoomable.width / 2, zoomable.height / 2)
        tryCompare(screen.zoom, "scale", 3, 2000)
        verify(findChild(originalCard, "resetZoomButton").visible)
        verify(findChild(compressedCard, "resetZoomButton").visible)
        // Zoomed in: both cards ask for the sharper decode.
        compare(findChild(originalCard, "photo").maxPixelSize, 4096)
        tryCompare(findChild(originalCard, "photo"), "loadedMaxPixelSize", 4096, 5000)
        const decodes = photos.decodesStarted()
        mouseClick(findChild(originalCard, "resetZoomButton"))
        tryCompare(screen.zoom, "scale", 1, 2000)
        compare(screen.zoom.offsetX, 0)
        // Zoomed out the sharper pictures stay: nothing is decoded again.
        compare(photos.decodesStarted(), decodes)
        tryVerify(() => !findChild(originalCard, "resetZoomButton").visible, 2000)
    }

    // A vertical drag of 150 points over the middle of the item, by mouse or by a finger. A
    // finger moves from frame to frame: Qt Quick hands touch moves on at the next frame.
    function dragUp(item, finger) {
        const x = item.width / 2
        const y = item.height / 2
        if (finger) {
            const touch = touchEvent(item)
            touch.press(0, item, x, y).commit()
            for (let d = 10; d <= 150; d += 10) {
                touch.move(0, item, x, y - d).commit()
                wait(20)
            }
            touch.release(0, item, x, y - 150).commit()
            return
        }
        mousePress(item, x, y)
        for (let d = 10; d <= 150; d += 10)
            mouseMove(item, x, y - d)
        mouseRelease(item, x, y - 150)
    }

    function test_aDragOnACardScrollsThePageUnlessZoomedIn_data() {
        return [{ tag: "mouse", finger: false }, { tag: "finger", finger: true }]
    }
    function test_aDragOnACardScrollsThePageUnlessZoomedIn(data) {
        const screen = open(photos.pair(300000, 100000))
        screen.parent.height = 500   // short enough for the page to scroll
        const card = findChild(screen, "compressedCard")
        const zoomable = findChild(card, "zoomable")
        tryVerify(() => findChild(card, "photo").hasImage, 5000)
        dragUp(zoomable, data.finger)
        verify(screen.contentY > 0)
        tryCompare(screen, "moving", false, 3000)
        screen.contentY = 0
        doubleTap(zoomable, zoomable.width / 2, zoomable.height / 2)
        tryCompare(screen.zoom, "scale", 3, 2000)
        const offsetY = screen.zoom.offsetY
        dragUp(zoomable, data.finger)
        compare(screen.contentY, 0)
        verify(screen.zoom.offsetY < offsetY)
    }

    function test_keyboardZoomsTheFocusedPicture() {
        const screen = open(photos.pair(300000, 100000))
        const zoomable = findChild(findChild(screen, "originalCard"), "zoomable")
        zoomable.forceActiveFocus()
        keyClick(Qt.Key_Plus)
        compare(screen.zoom.scale, 1.25)
        keyClick(Qt.Key_Minus)
        compare(screen.zoom.scale, 1)
        keyClick(Qt.Key_Plus); keyClick(Qt.Key_Plus)
        keyClick(Qt.Key_0)
        tryCompare(screen.zoom, "scale", 1, 2000)
    }

    function test_expandOpensTheViewerOnThatVersion() {
        const screen = open(photos.pair(300000, 100000))
        const expand = findChild(findChild(screen, "originalCard"), "expandButton")
        compare(expand.Accessible.name, "Original Version")
        expand.Accessible.pressAction()
        compare(screen.viewer, PhotoVersion.Original)
        const sheet = findChild(screen, "viewerSheet")
        tryCompare(sheet, "opened", true)
        keyClick(Qt.Key_Escape)
        tryCompare(screen, "viewer", undefined)
    }

    function test_sliderOpenedBeforeTheInfosShowsDashes() {
        const nav = createTemporaryObject(screenComponent, testCase, { photo: photos.pair(300000, 100000) })
        const screen = nav.currentScreen
        // At once, before the infos are read off the GUI thread.
        screen.showsSlider = true
        const cover = findChild(screen, "sliderCover")
        tryCompare(cover, "opened", true)
        const slider = cover.contentItem.item
        compare(slider.original, undefined)
        compare(findChild(findChild(slider, "originalStats"), "sizeText").text, "—")
        tryVerify(() => screen.compressed !== undefined, 5000)
        compare(slider.compressed, undefined)
        findChild(slider, "closeButton").clicked()
        tryCompare(screen, "showsSlider", false)
    }

    // The cards keep their pictures while the slider or the viewer covers them, so nothing is
    // blank as the cover rises or after it has gone.
    function test_picturesStayUnderTheCovers() {
        const screen = open(photos.pair(300000, 100000))
        const cardPhotos = [findChild(findChild(screen, "originalCard"), "photo"),
                            findChild(findChild(screen, "compressedCard"), "photo")]
        tryVerify(() => cardPhotos.every(p => p.hasImage), 5000)
        const held = () => cardPhotos.every(p => p.hasImage)

        screen.showsSlider = true
        tryCompare(findChild(screen, "sliderCover"), "opened", true)
        verify(held())
        screen.showsSlider = false
        verify(held())
        tryCompare(findChild(screen, "sliderCover"), "visible", false)

        screen.viewer = PhotoVersion.Original
        const viewerSheet = findChild(screen, "viewerSheet")
        tryCompare(viewerSheet, "opened", true)
        verify(held())
        // The version switch starts below the grabber's mark (10 points down the sheet).
        const picker = findChild(viewerSheet.contentItem, "versionPicker")
        verify(picker.mapToItem(viewerSheet.contentItem, 0, 0).y >= 11)
        screen.viewer = undefined
        verify(held())
        tryCompare(findChild(screen, "viewerSheet"), "visible", false)
        verify(held())
    }

    function test_closingWhileDecodingIsHarmless() {
        for (let i = 0; i < 3; ++i) {
            const nav = createTemporaryObject(screenComponent, testCase, { photo: photos.pair(900000, 300000, 3000, 2000) })
            nav.destroy()
        }
        wait(500)
        verify(true)
    }
}
