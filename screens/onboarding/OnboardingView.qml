import QtQuick
import Pelorin

// The first-run pages: a top bar with the back button and progress, and a page area that
// changes pages with a slide, or follows a back swipe (mouse or touch drag, touchpad swipe)
// that pulls the current page away to uncover the previous one. Escape and Alt + Left go back.
FocusScope {
    id: view
    objectName: "onboardingView"

    // Onboarding is over; the root shows the home screen.
    signal finish()

    // Made here unless handed in (screenshots hand in one showing a given page).
    property OnboardingModel model

    readonly property bool rightToLeft: Qt.application.layoutDirection === Qt.RightToLeft
    readonly property int step: model ? model.step : OnboardingModel.Welcome
    readonly property bool swipeActive: swipe.active
    readonly property real fraction: swipe.fraction
    readonly property real displayedProgress: !model ? 0 : swipeActive
        ? (1 - fraction) * model.progress(swipe.from) + fraction * model.progress(swipe.to)
        : model.progress(step)
    // The page slots drawn now, for tests: current last.
    property var slots: []

    focus: true

    Connections {
        target: view.model
        function onFinished() { view.finish() }
        function onStepChanged() { view.showStep() }
    }
    // "Choose Another Folder…" in the access question makes another folder the library: the
    // demo comes from that one.
    Connections {
        target: LibraryAccess
        function onLibraryChanged() { if (view.model) view.model.followSharedLibrary() }
    }

    Keys.onPressed: event => {
        const back = view.rightToLeft ? Qt.Key_Right : Qt.Key_Left
        if (event.key === Qt.Key_Escape || (event.key === back && (event.modifiers & Qt.AltModifier))) {
            view.model.goBack()
            event.accepted = true
        }
    }

    Rectangle {
        anchors.fill: parent
        color: AppPalette.appBackground
    }

    BackSwipe {
        id: swipe
        pageWidth: pageArea.width
        rightToLeft: view.rightToLeft
        step: view.step
        onPhaseChanged: view.followSwipe()
        onGoesBack: view.model.commitBackSwipe()
    }

    Item {
        id: column
        width: Math.min(view.width, 520)
        height: view.height
        anchors.horizontalCenter: parent.horizontalCenter

        OnboardingTopBar {
            id: topBar
            objectName: "topBar"
            y: 8
            width: parent.width
            progress: view.displayedProgress
            showsProgress: view.step !== OnboardingModel.Welcome
            canGoBack: view.model ? view.model.canGoBack : false
            onBack: view.model.goBack()
        }

        Item {
            id: pageArea
            objectName: "pageArea"
            // 8 points clear of the window's bottom edge, as of its top.
            readonly property real room: Math.max(0, column.height - topBar.y - topBar.height - 8)
            y: topBar.y + topBar.height + (room - height) / 2
            width: parent.width
            height: Math.min(room, 880)
        }
    }

    Component {
        id: slotComponent
        Item {
            id: slot
            property int step: 0
            property bool leaving: false
            readonly property bool isCurrent: !leaving && step === view.step
            readonly property bool uncovered: view.swipeActive && !isCurrent && !leaving
            readonly property real r: 1 - view.fraction
            readonly property real offset: isCurrent ? swipe.distance : uncovered ? pageArea.width * -0.3 * r : 0
            property real transitionOffset: 0

            width: pageArea.width
            height: pageArea.height
            x: (view.rightToLeft ? -offset : offset) + transitionOffset
            z: isCurrent ? 1 : 0
            enabled: isCurrent

            function enter(forward) {
                transition.from = ReduceMotion.enabled ? 0 : (forward ? 36 : -36)
                transition.to = 0
                fade.from = 0
                fade.to = 1
                move.start()
            }
            function leave(forward) {
                leaving = true
                transition.from = 0
                transition.to = ReduceMotion.enabled ? 0 : (forward ? -36 : 36)
                fade.from = 1
                fade.to = 0
                move.start()
            }

            // The page change spring: response 0.5 s, damping fraction 0.86.
            ParallelAnimation {
                id: move
                NumberAnimation { id: transition; target: slot; property: "transitionOffset"; duration: 500; easing.type: Easing.OutCubic }
                NumberAnimation { id: fade; target: slot; property: "opacity"; duration: 400; easing.type: Easing.OutCubic }
                onFinished: if (slot.leaving) slot.destroy()
            }

            SoftShadow {
                objectName: "pageShadow"
                anchors.fill: parent
                anchors.margins: -margin
                radius: 16
                cornerRadius: 0
                color: "black"
                visible: slot.isCurrent && view.swipeActive
                opacity: slot.r * 0.5
            }
            Rectangle {
                anchors.fill: parent
                anchors.bottomMargin: -(view.height - pageArea.height - pageArea.y)
                color: AppPalette.appBackground
            }
            Loader {
                id: page
                anchors.fill: parent
                sourceComponent: [welcome, highlights, feature, feature, feature, access, demo][slot.step]
                onLoaded: {
                    item.model = view.model
                    if (slot.step >= OnboardingModel.Batch && slot.step <= OnboardingModel.Control)
                        item.feature = ["batch", "anySize", "control"][slot.step - OnboardingModel.Batch]
                }
            }
            Rectangle {
                objectName: "pageDimming"
                anchors.fill: parent
                anchors.bottomMargin: -(view.height - pageArea.height - pageArea.y)
                color: "black"
                opacity: slot.r * 0.4
                visible: slot.uncovered
            }
        }
    }
    Component { id: welcome; WelcomePage {} }
    Component { id: highlights; HighlightsPage {} }
    Component { id: feature; FeaturePage {} }
    Component { id: access; AccessPage {} }
    Component { id: demo; DemoPage {} }

    function slotFor(step) {
        return slots.find(s => s.step === step && !s.leaving) || null
    }
    function addSlot(step) {
        const slot = slotComponent.createObject(pageArea, { step: step })
        slots = slots.concat([slot])
        return slot
    }
    function dropSlot(slot, animated) {
        slots = slots.filter(s => s !== slot)
        if (animated)
            slot.leave(view.model.movesForward)
        else
            slot.destroy()
    }

    // The model changed pages: slide the new one in, unless a back swipe already put it there.
    function showStep() {
        const step = view.model.step
        let current = slotFor(step)
        const animated = view.model.stepChangeAnimated
        if (!current) {
            current = addSlot(step)
            if (animated)
                current.enter(view.model.movesForward)
        }
        for (const slot of slots.slice())
            if (slot !== current)
                dropSlot(slot, animated)
        Qt.callLater(view.focusPrimary, current, KeyboardFocus.shown)
    }

    // The keyboard on the new page's way forward, so Enter goes on at once; its ring shows
    // when the keyboard was last used.
    function focusPrimary(slot, byKeyboard) {
        if (slots.indexOf(slot) < 0)
            return
        const button = namedItem(slot, ["primaryButton", "allowAccessButton"])
        if (button)
            button.forceActiveFocus(byKeyboard ? Qt.TabFocusReason : Qt.OtherFocusReason)
    }
    function namedItem(item, names) {
        if (names.indexOf(item.objectName) >= 0)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = namedItem(item.children[i], names)
            if (found)
                return found
        }
        return null
    }

    // A back swipe started: put the previous page under the current one. One that ended
    // without going back: take it away again.
    function followSwipe() {
        if (swipe.phase === BackSwipe.Tracking && swipe.from === view.model.step) {
            if (!slotFor(swipe.to))
                addSlot(swipe.to)
        } else if (swipe.phase === BackSwipe.Idle) {
            for (const slot of slots.slice())
                if (slot.step !== view.model.step)
                    dropSlot(slot, false)
        }
    }

    function settle(duration) {
        if (duration <= 0)
            return
        settling.to = swipe.settleTarget
        settling.duration = duration * 1000
        settling.start()
    }
    NumberAnimation {
        id: settling
        target: swipe
        property: "distance"
        easing.type: Easing.OutCubic
        onFinished: swipe.finishSettle()
    }

    // Mouse and touch drags. Being the view's own, it sees every press after the pages have
    // had it, so buttons still click and the pages still scroll vertically; once a drag turns
    // horizontal it takes it over (the comparer on the demo page refuses to give it up).
    DragHandler {
        id: drag
        target: null
        dragThreshold: 10
        yAxis.enabled: false
        property real lastX: 0
        property real lastVelocityX: 0
        function moved() {
            lastX = centroid.scenePosition.x - centroid.scenePressPosition.x
            lastVelocityX = centroid.velocity.x
            swipe.change(lastX, centroid.scenePosition.y - centroid.scenePressPosition.y,
                         centroid.scenePressPosition, view.model.step, view.model.previousStep, view)
        }
        onCentroidChanged: if (active) moved()
        // The movement that crossed the threshold is the drag's first change.
        onActiveChanged: {
            if (active)
                moved()
            else
                view.settle(swipe.end(lastX, lastX + view.flickDistance(lastVelocityX), view.model.step))
        }
    }

    // Two-finger touchpad swipes arrive as horizontal wheel events; a pause ends them.
    Item {
        anchors.fill: parent
        z: 100

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            property bool tracking: false
            property real tx: 0
            property real ty: 0
            property real velocityX: 0
            property double lastTime: 0
            property point start
            onWheel: wheel => {
                const dx = wheel.pixelDelta.x !== 0 ? wheel.pixelDelta.x : wheel.angleDelta.x / 3
                const dy = wheel.pixelDelta.y !== 0 ? wheel.pixelDelta.y : wheel.angleDelta.y / 3
                if (!tracking && Math.abs(dx) <= Math.abs(dy)) {
                    wheel.accepted = false   // vertical scrolling is the page's
                    return
                }
                const now = Date.now()
                if (!tracking) {
                    tracking = true
                    tx = 0
                    ty = 0
                    start = mapToItem(null, wheel.x, wheel.y)
                } else if (now > lastTime) {
                    velocityX = dx * 1000 / (now - lastTime)
                }
                lastTime = now
                tx += dx
                ty += dy
                if (Math.abs(tx) >= 10 || swipe.phase !== BackSwipe.Idle)
                    swipe.change(tx, ty, start, view.model.step, view.model.previousStep, view)
                wheelEnd.restart()
            }
            Timer {
                id: wheelEnd
                interval: 160
                onTriggered: {
                    const area = parent
                    area.tracking = false
                    view.settle(swipe.end(area.tx, area.tx + view.flickDistance(area.velocityX), view.model.step))
                }
            }
        }
    }

    // How much further a flick at this speed (points per second) would carry the page.
    function flickDistance(velocity) {
        return velocity * 0.25
    }

    Component {
        id: defaultModel
        OnboardingModel {}
    }

    Component.onCompleted: {
        if (!model)
            model = defaultModel.createObject(view)
        showStep()
    }
}
