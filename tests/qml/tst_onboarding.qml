import QtQuick
import QtTest
import Pelorin

// The onboarding in a window: paging with buttons, keys and the back swipe, the access
// button, the illustrations' clock, and the root's choice of screen.
TestCase {
    id: testCase
    name: "Onboarding"
    when: windowShown
    visible: true
    width: 430
    height: 932

    Component {
        id: viewComponent
        OnboardingView { width: testCase.width; height: testCase.height }
    }
    Component {
        id: accessComponent
        AccessPage { width: testCase.width; height: testCase.height; model: OnboardingModel {} }
    }
    Component {
        id: showcaseComponent
        ShrinkingPhotoShowcase { width: 300; height: 400 }
    }
    Component {
        id: comparerComponent
        BeforeAfterView {
            property OnboardingModel model: OnboardingModel {}
            width: 300
            demo: model.demo
        }
    }
    Component {
        id: rootComponent
        AppRoot { width: testCase.width; height: testCase.height }
    }
    Component {
        id: excludedComponent
        Item {
            x: 50; y: 60; width: 100; height: 80
            BackSwipeExclusion.enabled: true
        }
    }
    BackSwipe { id: probe }
    Component {
        id: digitsComponent
        MonospacedDigitsText { font: AppFont.of(44, Font.Bold) }
    }
    Component {
        id: plainTextComponent
        Text { font: AppFont.of(44, Font.Bold) }
    }

    function init() {
        testHooks.reset()
        ReduceMotion.enabled = false
    }

    function primaryButton(view) {
        const slots = view.slots
        return findChild(slots[slots.length - 1], "primaryButton")
    }

    function advance(view, times) {
        for (let i = 0; i < times; ++i) {
            const before = view.model.step
            mouseClick(primaryButton(view))
            tryVerify(() => view.model.step !== before)
            tryVerify(() => view.slots.length === 1)
        }
    }

    // A drag that ends slowly: many small steps, the last ones tiny, so no flick is read.
    function slowDrag(item, x, y, dx) {
        mousePress(item, x, y)
        const steps = 24
        for (let i = 1; i <= steps; ++i) {
            mouseMove(item, x + dx * i / steps, y + i % 2)
            wait(16)
        }
        for (let i = 0; i < 6; ++i) {
            mouseMove(item, x + dx + (i % 2), y)
            wait(30)
        }
        mouseRelease(item, x + dx, y)
    }

    function test_buttonsPageForwardAndTheBarNeverFills() {
        const view = createTemporaryObject(viewComponent, testCase)
        compare(view.model.step, OnboardingModel.Welcome)
        compare(findChild(view, "progressTrack").opacity, 0)
        advance(view, 1)
        compare(view.model.step, OnboardingModel.Highlights)
        compare(findChild(view, "progressTrack").opacity, 1)
        verify(!findChild(view, "backButton").enabled)   // no way back to the welcome page
        advance(view, 1)
        verify(findChild(view, "backButton").enabled)
        verify(view.displayedProgress > 0 && view.displayedProgress < 1)
    }

    // After each page change the new page's way forward has the keyboard: Return pages on
    // without a Tab first; its ring shows once a key was pressed, not after a click.
    function test_keyboardPagesOnWithReturn() {
        const view = createTemporaryObject(viewComponent, testCase)
        advance(view, 1)
        tryVerify(() => primaryButton(view).activeFocus)
        verify(!primaryButton(view).visualFocus)   // reached by a click: no ring
        for (const step of [OnboardingModel.Batch, OnboardingModel.AnySize]) {
            keyClick(Qt.Key_Return)
            tryCompare(view.model, "step", step)
            tryVerify(() => view.slots.length === 1 && primaryButton(view).activeFocus)
            verify(primaryButton(view).visualFocus)
        }
    }

    function test_escapeAndAltLeftGoBack() {
        const view = createTemporaryObject(viewComponent, testCase)
        view.forceActiveFocus()
        advance(view, 3)
        compare(view.model.step, OnboardingModel.AnySize)
        keyClick(Qt.Key_Escape)
        tryCompare(view.model, "step", OnboardingModel.Batch)
        keyClick(Qt.Key_Left, Qt.AltModifier)
        tryCompare(view.model, "step", OnboardingModel.Highlights)
        keyClick(Qt.Key_Escape)   // the highlights page has no way back
        wait(50)
        compare(view.model.step, OnboardingModel.Highlights)
    }

    function test_backSwipe_data() {
        return [
            { tag: "60 % goes back", fraction: 0.6, step: OnboardingModel.Batch, expected: OnboardingModel.Highlights },
            { tag: "40 % springs back", fraction: 0.4, step: OnboardingModel.Batch, expected: OnboardingModel.Batch },
            { tag: "welcome never moves", fraction: 0.6, step: OnboardingModel.Welcome, expected: OnboardingModel.Welcome },
            { tag: "highlights never moves", fraction: 0.6, step: OnboardingModel.Highlights, expected: OnboardingModel.Highlights },
        ]
    }

    function test_backSwipe(data) {
        const view = createTemporaryObject(viewComponent, testCase)
        advance(view, data.step)
        const area = findChild(view, "pageArea")
        slowDrag(view, 40, 300, data.fraction * area.width)
        tryCompare(view, "swipeActive", false, 2000)
        tryCompare(view.model, "step", data.expected)
        tryVerify(() => view.slots.length === 1)
    }

    // While the finger holds the page, everything bound to the swipe follows it; a completed
    // swipe keeps the page it uncovered instead of making it again.
    function test_backSwipeMovesThePagesAndKeepsTheUncoveredOne() {
        const view = createTemporaryObject(viewComponent, testCase)
        advance(view, OnboardingModel.AnySize)
        tryCompare(view.slots[0], "transitionOffset", 0)   // the page has slid in
        const area = findChild(view, "pageArea")
        const w = area.width
        const fromProgress = view.model.progress(OnboardingModel.AnySize)
        const toProgress = view.model.progress(OnboardingModel.Batch)
        mousePress(view, 40, 300)
        for (let i = 1; i <= 10; ++i) {
            mouseMove(view, 40 + 0.06 * w * i, 300)
            wait(16)
        }
        tryVerify(() => view.swipeActive)
        const f = view.fraction
        const r = 1 - f
        verify(f > 0.5 && f < 0.7, "fraction " + f)
        const current = view.slots.find(s => s.step === OnboardingModel.AnySize)
        const uncovered = view.slots.find(s => s.step === OnboardingModel.Batch)
        verify(uncovered)
        fuzzyCompare(view.displayedProgress, r * fromProgress + f * toProgress, 1e-9)
        fuzzyCompare(findChild(view, "topBar").progress, view.displayedProgress, 1e-9)
        fuzzyCompare(current.x, f * w, 1e-6)
        fuzzyCompare(uncovered.x, -0.3 * w * r, 1e-6)
        const dimming = findChild(uncovered, "pageDimming")
        verify(dimming.visible)
        fuzzyCompare(dimming.opacity, r * 0.4, 1e-6)
        verify(!findChild(current, "pageDimming").visible)
        const shadow = findChild(current, "pageShadow")
        verify(shadow.visible)
        fuzzyCompare(shadow.opacity, r * 0.5, 1e-6)
        verify(!findChild(uncovered, "pageShadow").visible)

        mouseRelease(view, 40 + 0.6 * w, 300)
        tryCompare(view.model, "step", OnboardingModel.Batch, 2000)
        tryVerify(() => view.slots.length === 1)
        verify(view.slots[0] === uncovered, "the uncovered page was made again")
        compare(uncovered.x, 0)
        verify(!findChild(uncovered, "pageDimming").visible)
        fuzzyCompare(view.displayedProgress, toProgress, 1e-9)
    }

    // A counting number keeps its width: every digit takes the widest digit's cell, while the
    // font's own figures differ (a "1" is narrower than an "8").
    function test_countersSetDigitsAtOneWidth() {
        const plain = createTemporaryObject(plainTextComponent, testCase, { text: "11.1" })
        const plainWide = createTemporaryObject(plainTextComponent, testCase, { text: "88.8" })
        verify(plain.implicitWidth < plainWide.implicitWidth)
        const narrow = createTemporaryObject(digitsComponent, testCase, { text: "11.1\u2009MB" })
        const wide = createTemporaryObject(digitsComponent, testCase, { text: "88.8\u2009MB" })
        waitForItemPolished(narrow)
        waitForItemPolished(wide)
        verify(narrow.width > 0)
        compare(narrow.width, wide.width)
        compare(narrow.children.length, wide.children.length)
        wide.text = "4032 × 3024"
        const ones = createTemporaryObject(digitsComponent, testCase, { text: "1111 × 1111" })
        waitForItemPolished(wide)
        waitForItemPolished(ones)
        compare(wide.width, ones.width)
        compare(wide.Accessible.name, "4032 × 3024")
    }

    function test_mostlyVerticalDragIsRejected() {
        const view = createTemporaryObject(viewComponent, testCase)
        advance(view, 2)
        mousePress(view, 40, 300)
        mouseMove(view, 60, 315)      // 20 right, 15 down: decided here
        mouseMove(view, 300, 315)     // then horizontal
        compare(view.swipeActive, false)
        mouseRelease(view, 300, 315)
        wait(400)
        compare(view.model.step, OnboardingModel.Batch)
    }

    function test_exclusionRegionsAreInSceneCoordinates() {
        const item = createTemporaryObject(excludedComponent, testCase)
        const rects = probe.exclusionsIn(testCase)
        compare(rects.length, 1)
        compare(rects[0], Qt.rect(50, 60, 100, 80))
        item.visible = false
        compare(probe.exclusionsIn(testCase).length, 0)
    }

    // The comparer reports its range to assistive tools and keeps the divider off the edges.
    function test_comparerRangeAndArrowKeys() {
        ReduceMotion.enabled = true   // no hint nudge moving the divider meanwhile
        const view = createTemporaryObject(comparerComponent, testCase)
        compare(view.minimumValue, 3)
        compare(view.maximumValue, 97)
        view.forceActiveFocus()
        for (let i = 0; i < 6; ++i)
            keyClick(Qt.Key_Right)
        compare(view.split, 0.97)
        for (let i = 0; i < 12; ++i)
            keyClick(Qt.Key_Left)
        compare(view.split, 0.03)
    }

    function test_allowAccessTwiceAsksOnce() {
        const page = createTemporaryObject(accessComponent, testCase)
        const button = findChild(page, "allowAccessButton")
        mouseClick(button)
        verify(page.requesting)
        verify(!button.enabled)
        verify(!findChild(page, "notNowButton").enabled)
        mouseClick(button)
        // One answer, one step forward (from this model's first page): the second tap did nothing.
        tryCompare(page.model, "step", OnboardingModel.Highlights)
        wait(100)
        compare(page.model.step, OnboardingModel.Highlights)
    }

    function test_reduceMotionShowsTheRestingFrame() {
        ReduceMotion.enabled = true
        const showcase = createTemporaryObject(showcaseComponent, testCase)
        compare(showcase.loopTime, 3.0)
        compare(showcase.k, showcase.shrunkScale)
        verify(showcase.badgeShown)
        wait(100)
        compare(showcase.loopTime, 3.0)
        ReduceMotion.enabled = false
    }

    function test_clockRestartsWhenActiveAgainAndPausesWhenNot() {
        const showcase = createTemporaryObject(showcaseComponent, testCase)
        tryVerify(() => showcase.loopTime > 0.3, 3000)
        showcase.isActive = false
        const paused = showcase.loopTime
        wait(200)
        compare(showcase.loopTime, paused)
        showcase.isActive = true
        verify(showcase.loopTime < 0.1)
    }

    function test_firstLaunchShowsOnboardingAndFinishingShowsHome() {
        Preferences.onboardingCompleted = false
        const root = createTemporaryObject(rootComponent, testCase)
        const branch = findChild(root, "onboardingBranch")
        compare(branch.item.objectName, "onboardingView")
        branch.item.model.finish()
        compare(testHooks.storedPreference("ONBOARDING_COMPLETED_V1"), "true")
        tryCompare(findChild(root, "homeBranch"), "opacity", 1, 2000)
        tryCompare(branch, "active", false)
    }
}
