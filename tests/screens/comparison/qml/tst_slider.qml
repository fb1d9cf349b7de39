import QtQuick
import QtTest
import Pelorin

TestCase {
    id: testCase
    name: "SliderComparisonView"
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
        id: sliderComponent
        SliderComparisonView { width: 430; height: 932; hintsDivider: false }
    }

    function open() {
        const slider = createTemporaryObject(sliderComponent, testCase, { photo: photos.pair(300000, 100000, 800, 600) })
        tryVerify(() => slider.ready, 5000)
        return slider
    }

    function test_dragAnywhereMovesTheDividerAndNeverDecodes() {
        const slider = open()
        const area = findChild(slider, "comparisonArea")
        for (const name of ["originalPhoto", "compressedPhoto"])
            tryCompare(findChild(slider, name), "loadedMaxPixelSize", 4096, 5000)
        const decodes = photos.decodesStarted()
        mousePress(area, 300, area.height / 2)
        for (let x = 290; x >= 60; x -= 10)
            mouseMove(area, x, area.height / 2)
        mouseRelease(area, 60, area.height / 2)
        verify(Math.abs(slider.split - 60 / area.width) < 0.01)
        compare(photos.decodesStarted(), decodes)
        compare(slider.zoom.scale, 1)
    }

    function test_keysAndAccessibilityMoveTheDivider() {
        const slider = open()
        const area = findChild(slider, "comparisonArea")
        compare(area.Accessible.name, "Compare Versions")
        slider.split = 0.95
        area.Accessible.increaseAction()
        compare(slider.split, 1)
        compare(area.Accessible.description, "100%")
        area.forceActiveFocus()
        keyClick(Qt.Key_Left)
        compare(slider.split, 0.9)
        area.Accessible.decreaseAction()
        verify(Math.abs(slider.split - 0.8) < 1e-9)
    }

    // The pictures come in quickly at 1200 pixels, and the 4096-pixel decodes follow at once,
    // without waiting for a zoom, so a first zoom is already sharp.
    function test_sharpPicturesFollowWithoutAZoom() {
        const slider = open()
        const pictures = [findChild(slider, "originalPhoto"), findChild(slider, "compressedPhoto")]
        for (const photo of pictures)
            tryCompare(photo, "loadedMaxPixelSize", 4096, 5000)
        compare(slider.zoom.scale, 1)
    }

    function test_zoomedInADragAwayFromTheDividerPans() {
        const slider = open()
        const area = findChild(slider, "comparisonArea")
        doubleTap(area, area.width / 2 + 100, area.height / 2)
        tryCompare(slider.zoom, "scale", 3, 2000)
        const split = slider.split
        const x0 = slider.geometry.dividerX + 80
        const offset = slider.zoom.offsetX
        mousePress(area, x0, area.height / 2)
        for (let d = 10; d <= 60; d += 10)
            mouseMove(area, x0 - d, area.height / 2)
        mouseRelease(area, x0 - 60, area.height / 2)
        compare(slider.split, split)
        verify(slider.zoom.offsetX < offset)
        verify(findChild(slider, "resetZoomButton").visible)
    }

    function test_labelsFollowTheDivider() {
        const slider = open()
        slider.split = 0.1
        tryCompare(findChild(slider, "originalChip"), "opacity", 0, 1000)
        compare(findChild(slider, "compressedChip").opacity, 1)
    }
}
