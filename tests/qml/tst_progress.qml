import QtQuick
import QtTest
import Pelorin

TestCase {
    id: testCase
    name: "Progress"
    when: windowShown
    visible: true
    width: 430
    height: 932

    Component {
        id: overlayComponent
        ProgressOverlay { title: "Compressing" }
    }
    Component {
        id: ringComponent
        ProgressRing {}
    }

    function test_overlayPercent_data() {
        return [
            { tag: "zero", progress: 0, text: "0% Complete" },
            { tag: "half", progress: 0.5, text: "50% Complete" },
            { tag: "roundsUp", progress: 0.996, text: "100% Complete" },
            { tag: "full", progress: 1, text: "100% Complete" },
        ]
    }

    function test_overlayPercent(data) {
        const overlay = createTemporaryObject(overlayComponent, testCase, { progress: data.progress })
        compare(findChild(overlay, "percent").text, data.text)
        compare(findChild(overlay, "title").text, "Compressing")
        // At 0 only the faint ring shows; the pie appears with any progress.
        tryCompare(findChild(overlay, "pie"), "visible", data.progress > 0)
    }

    function test_ringShowsCheckOnlyWhenComplete_data() {
        return [
            { tag: "almost", progress: 0.999, check: 0 },
            { tag: "complete", progress: 1, check: 1 },
        ]
    }

    function test_ringShowsCheckOnlyWhenComplete(data) {
        const ring = createTemporaryObject(ringComponent, testCase, { progress: data.progress })
        compare(ring.width, 16)
        compare(findChild(ring, "check").opacity, data.check)
    }

    // Progress arriving faster than the easing: the pie keeps up instead of restarting a slow
    // start on every change.
    function test_pieFollowsAFastSeriesOfUpdates() {
        const overlay = createTemporaryObject(overlayComponent, testCase, { progress: 0 })
        const pie = findChild(overlay, "pie")
        for (let step = 1; step <= 50; ++step) {
            overlay.progress = step / 50
            wait(10)
        }
        verify(pie.shownProgress > 0.75, "the pie lags at " + pie.shownProgress)
        tryCompare(pie, "shownProgress", 1, 400)
    }
}
