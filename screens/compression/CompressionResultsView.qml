import QtQuick
import QtQuick.Controls
import Pelorin

// The results of a run, from its first photo until the user closes them: one tile per photo,
// revealed one by one as outcomes arrive, then the savings, the comparison of any smaller
// photo, the two save actions and the keep-date switch. It closes by clearing the model's
// showsResults; save notices are shown by the compression screen underneath.
Item {
    id: results
    objectName: "resultsScreen"

    required property CompressionModel model
    // False while the screen is made ahead of a run, hidden; the reveal and the tiles' entrance
    // start when it is shown.
    property bool shown: true

    readonly property bool reduceMotion: ReduceMotion.enabled
    readonly property bool regular: width >= 700
    readonly property int columns: regular ? 5 : 3
    readonly property alias revealed: reveal.revealed
    readonly property alias settled: reveal.settled
    readonly property bool hasResults: model.results.count > 0
    property bool showsConfetti: false
    // What the screen's heading says, for the cover's name.
    readonly property string title: settled ? qsTr("Done!") : qsTr("Compressing")
    // Which button started the running save: false keeps, true removes the originals.
    property var savingRemoval: undefined
    readonly property url comparisonUrl: "qrc:/qt/qml/Pelorin/screens/comparison/ComparisonView.qml"

    // The column of content: at most 640 wide, with 20 more on each side.
    readonly property real columnWidth: Math.max(0, Math.min(640, width - 40))

    // The summary card and the bottom bar are not shown before the run settles, and making them
    // with the rest of the screen held its opening up for tens of milliseconds. They are made
    // shortly after, one at a time, or at once when the run settles first.
    property int partsMade: 0
    Timer {
        interval: 300
        repeat: true
        running: results.partsMade < 2
        onTriggered: ++results.partsMade
    }

    ResultsReveal {
        id: reveal
        model: results.model
        reduceMotion: results.reduceMotion
        running: results.shown
        onStepped: (value) => {
            if (!results.settled && value < results.model.assetCount)
                results.scrollToTile(value)
        }
        onSettledChanged: if (settled) results.finish()
    }

    // The review prompt waits until the reveal, the scroll back to the top and the confetti's
    // fade are over.
    ReviewPromptHold {
        active: results.shown && (!results.settled || results.showsConfetti || confettiLayer.visible
                                  || scrollAnimation.running)
    }

    Rectangle {
        anchors.fill: parent
        color: AppPalette.appBackground
    }

    GridView {
        id: grid
        objectName: "resultsGrid"
        x: (results.width - results.columnWidth) / 2
        width: results.columnWidth + 8
        height: results.height
        topMargin: 60
        bottomMargin: 24 + (results.settled ? bottomBar.height : 0)
        cellWidth: width / results.columns
        cellHeight: cellWidth
        clip: false
        boundsBehavior: Flickable.StopAtBounds
        // Whatever the language direction, the photos run left to right.
        layoutDirection: Qt.LeftToRight
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        ScrollBar.vertical: null
        // The user's own scrolling wins over a scroll the screen started.
        onDraggingChanged: if (dragging) scrollAnimation.stop()
        // Tiles past the screen are made only once the run settles: each one's layer is drawn
        // whether on screen or not, and nine more made the first frame a third slower.
        cacheBuffer: results.settled ? 480 : 0
        model: results.model.assetCount

        header: Column {
            id: header
            objectName: "top"
            width: results.columnWidth
            spacing: 16
            bottomPadding: 20

            // The title; when it changes the new one scales up from 0.8 at its leading edge
            // while fading in, over the old one fading out.
            Item {
                width: header.width
                height: title.implicitHeight

                Text {
                    id: leavingTitle
                    objectName: "leavingTitle"
                    font: title.font
                    color: title.color
                    opacity: 0
                    visible: opacity > 0
                    Accessible.ignored: true
                }
                Text {
                    id: title
                    objectName: "resultsTitle"
                    text: results.settled ? qsTr("Done!") : qsTr("Compressing")
                    font.family: AppFont.family
                    font.pixelSize: 34
                    font.weight: Font.Bold
                    font.letterSpacing: -0.8
                    color: AppPalette.ink(1.0, AppPalette.dark)
                    transformOrigin: Item.Left
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                TextHandOver { target: title; leaving: leavingTitle; change: titleEntrance; enabled: !results.reduceMotion }
                ParallelAnimation {
                    id: titleEntrance
                    NumberAnimation { target: title; property: "scale"; from: 0.8; to: 1; duration: 450; easing.type: Easing.OutBack; easing.overshoot: 0.6 }
                    NumberAnimation { target: title; property: "opacity"; from: 0; to: 1; duration: 300 }
                    NumberAnimation { target: leavingTitle; property: "opacity"; from: 1; to: 0; duration: 300 }
                }
            }

            // The progress card while compressing, the summary once settled, in one place: the
            // progress card fades out as the summary moves in from the top while fading in.
            Item {
                objectName: "statusCards"
                width: header.width
                height: results.settled && summary.item ? summary.item.implicitHeight : 34

                Rectangle {
                    objectName: "progressCard"
                    width: progressRow.implicitWidth + 28
                    height: 34
                    radius: 17
                    color: AppPalette.ink(0.1, AppPalette.dark)
                    opacity: results.settled ? 0 : 1
                    visible: opacity > 0
                    Behavior on opacity { NumberAnimation { duration: 250 } }
                    Accessible.role: Accessible.ProgressBar
                    Accessible.name: progressText.text
                    Accessible.ignored: results.settled

                    property real shownFraction: reveal.fraction
                    Behavior on shownFraction { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }

                    Row {
                        id: progressRow
                        anchors.centerIn: parent
                        spacing: 8
                        ProgressRing {
                            anchors.verticalCenter: parent.verticalCenter
                            progress: parent.parent.shownFraction
                            accent: AppPalette.accent
                        }
                        MonospacedDigitsText {
                            id: progressText
                            objectName: "progressText"
                            anchors.verticalCenter: parent.verticalCenter
                            Accessible.ignored: true
                            text: ResultFigures.percentComplete(reveal.fraction)
                            font: AppFont.of(14, Font.DemiBold)
                            color: AppPalette.ink(1.0, AppPalette.dark)
                        }
                    }
                }

                Loader {
                    id: summary
                    active: results.partsMade >= 1 || results.settled
                    visible: results.settled || opacity > 0
                    width: header.width
                    opacity: results.settled ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 350 } }
                    transform: Translate {
                        y: results.settled || results.reduceMotion ? 0 : -(summary.item ? summary.item.implicitHeight : 0)
                        Behavior on y { enabled: !results.reduceMotion; NumberAnimation { duration: 500; easing.type: Easing.OutCubic } }
                    }
                    sourceComponent: ResultsSummaryCard {
                        objectName: "summaryCard"
                        model: results.model
                        appeared: results.settled && results.shown
                        reduceMotion: results.reduceMotion
                    }
                }
            }

            Row {
                objectName: "compareHint"
                visible: results.settled && results.hasResults
                width: header.width
                spacing: 6
                opacity: visible ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 350 } }
                TintedIcon {
                    width: 17
                    height: 17
                    symbol: "hand.tap"
                    color: AppPalette.ink(0.58, AppPalette.dark)
                }
                ReadableText {
                    width: parent.width - 22
                    text: qsTr("Tap a compressed photo thumbnail to compare it with the uncompressed version.")
                    font: AppFont.of(14, Font.Medium)
                    color: AppPalette.ink(0.58, AppPalette.dark)
                    wrapMode: Text.Wrap
                }
            }
        }

        delegate: Item {
            id: cell
            required property int index
            // A tile's outcome is read once, when it is revealed: bound to the counts directly,
            // every tile on screen would read its outcome again for each photo of the run.
            readonly property bool shown: index < reveal.revealed && index < results.model.outcomes.count
            width: grid.cellWidth
            height: grid.cellHeight

            ResultTile {
                objectName: "tile" + cell.index
                width: cell.width - 8
                height: width
                asset: results.model.assets[cell.index]
                outcome: cell.shown ? results.model.outcomes.get(cell.index) : null
                settled: results.settled
                entranceDelay: ResultFigures.entranceDelay(cell.index, results.reduceMotion)
                reduceMotion: results.reduceMotion
                screenShown: results.shown
                onClicked: if (tappable) results.openComparison(outcome)
            }
        }
    }

    // A scroll runs from where the grid was towards a place read again on every frame: the
    // header grows as the run settles (the summary card comes in), and a place taken before
    // that would leave the title out of sight.
    property real scrollFrom: 0
    property real scrollProgress: 1
    property var scrollTarget: null
    onScrollProgressChanged: if (scrollTarget) grid.contentY = scrollFrom + (scrollTarget() - scrollFrom) * scrollProgress
    NumberAnimation {
        id: scrollAnimation
        target: results
        property: "scrollProgress"
        from: 0
        to: 1
        easing.type: Easing.InOutQuad
        onStopped: results.scrollTarget = null
    }
    function scrollTowards(target, duration) {
        scrollAnimation.stop()
        scrollFrom = grid.contentY
        scrollTarget = target
        scrollAnimation.duration = duration
        scrollAnimation.start()
    }

    // Brings tile `index` into view without pinning it to an edge. Its row's place is worked out:
    // the grid's first row starts at 0, under the header.
    function scrollToTile(index) {
        const from = grid.contentY
        const top = grid.originY - grid.topMargin
        const to = ResultFigures.containingContentY(Math.floor(index / results.columns) * grid.cellHeight, grid.cellHeight,
                                                    from, grid.height, top,
                                                    grid.originY + grid.contentHeight + grid.bottomMargin - grid.height)
        if (Math.abs(to - from) < 0.5)
            return
        scrollTowards(() => to, 350)
    }

    // The header's top at the top of the view, wherever the header ends up.
    function scrollToTop() {
        scrollTowards(() => grid.originY - grid.topMargin, 450)
    }

    // The end of the reveal: the haptic, the announcement and, after a run that saved space,
    // the confetti.
    function finish() {
        scrollToTop()
        Haptics.play(hasResults ? Haptics.Success : Haptics.Warning)
        Announcements.announce(qsTr("Done!"))
        if (reduceMotion)
            return
        if (hasResults) {
            showsConfetti = true
            confettiEnd.restart()
        }
    }

    Timer {
        id: confettiEnd
        interval: 3500
        onTriggered: results.showsConfetti = false
    }
    // The confetti fades in, and out over a whole second once its time is up. Two animations
    // rather than one Behavior: a Behavior's animation would still hold the other direction's
    // duration at the moment the flag changes.
    onShowsConfettiChanged: {
        confettiIn.stop()
        confettiOut.stop()
        if (showsConfetti)
            confettiIn.start()
        else
            confettiOut.start()
    }
    NumberAnimation { id: confettiIn; target: confettiLayer; property: "opacity"; to: 1; duration: 250; easing.type: Easing.OutQuad }
    NumberAnimation { id: confettiOut; target: confettiLayer; property: "opacity"; to: 0; duration: 1000; easing.type: Easing.OutQuad }

    // The bottom bar: saving and the keep-date switch, once settled.
    Item {
        id: bottomBar
        objectName: "bottomBar"
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width
        height: (barContent.item ? barContent.item.implicitHeight : 0) + 28
        y: results.height - (results.settled ? height : 0)
        opacity: results.settled ? 1 : 0
        visible: opacity > 0
        Behavior on y { enabled: !results.reduceMotion; NumberAnimation { duration: 450; easing.type: Easing.OutCubic } }
        Behavior on opacity { NumberAnimation { duration: 350 } }

        // A soft edge over the tiles scrolling underneath.
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.top }
            height: 20
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(AppPalette.appBackground.r, AppPalette.appBackground.g, AppPalette.appBackground.b, 0) }
                GradientStop { position: 1; color: AppPalette.appBackground }
            }
        }
        Rectangle {
            anchors.fill: parent
            color: AppPalette.appBackground
        }
        // Pointer presses in the bar never reach the tiles below.
        MouseArea { anchors.fill: parent }

        Loader {
            id: barContent
            anchors.horizontalCenter: parent.horizontalCenter
            y: 20
            width: Math.max(0, Math.min(440, parent.width - 40))
            active: results.partsMade >= 2 || results.settled
            sourceComponent: Column {
                id: barColumn
                spacing: 10

                Repeater {
                    model: [false, true]
                    SaveButton {
                        required property bool modelData
                        objectName: modelData ? "saveRemovingButton" : "saveKeepingButton"
                        width: barColumn.width
                        removesOriginals: modelData
                        busy: results.savingRemoval === modelData
                        enabled: !results.model.saving && results.hasResults
                        opacity: results.hasResults ? 1 : 0.4
                        muted: !results.hasResults
                        onClicked: results.save(modelData)
                    }
                }

                Item {
                    width: barColumn.width
                    height: Math.max(keepDate.implicitHeight, keepDateLabel.implicitHeight) + 2

                    Text {
                        id: keepDateLabel
                        anchors { left: parent.left; leftMargin: 4; right: keepDate.left; rightMargin: 8; verticalCenter: keepDate.verticalCenter }
                        text: qsTr("Keep Original Creation Date")
                        font: AppFont.of(15, Font.Medium)
                        color: AppPalette.ink(1.0, AppPalette.dark)
                        elide: Text.ElideRight
                        Accessible.ignored: true
                    }
                    KeepDateSwitch {
                        id: keepDate
                        objectName: "keepDateSwitch"
                        anchors { right: parent.right; rightMargin: 4; top: parent.top; topMargin: 2 }
                        text: keepDateLabel.text
                        tint: AppPalette.accent
                        checked: Preferences.keepOriginalDate
                        onToggled: Preferences.keepOriginalDate = checked
                    }
                }
            }
        }
    }

    function save(removing) {
        if (model.saving || !hasResults)
            return
        Haptics.play(Haptics.ImpactSoft)
        savingRemoval = removing
        CompressionTasks.save(model, removing)
    }

    Connections {
        target: results.model
        function onSavingChanged() {
            if (!results.model.saving)
                results.savingRemoval = undefined
        }
    }

    Loader {
        id: confettiLayer
        objectName: "confetti"
        anchors.fill: parent
        opacity: 0
        active: results.showsConfetti || opacity > 0
        visible: active
        sourceComponent: ConfettiView {
            Accessible.ignored: true
        }
    }

    PressableButtonStyle {
        objectName: "resultsCloseButton"
        x: 16
        y: 8
        visible: opacity > 0
        opacity: results.settled ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 350 } }
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Close")
        onClicked: results.model.showsResults = false
        HoverHandler { cursorShape: Qt.PointingHandCursor }

        contentItem: Rectangle {
            implicitWidth: 34
            implicitHeight: 34
            radius: 17
            color: AppPalette.ink(0.1, AppPalette.dark)
            border.width: parent.visualFocus ? 2 : 0
            border.color: SystemColors.tint
            TintedIcon {
                anchors.centerIn: parent
                width: 14
                height: 14
                symbol: "xmark"
                color: AppPalette.ink(0.8, AppPalette.dark)
            }
        }
    }

    // The comparison of one smaller photo, where that screen exists.
    function openComparison(photo) {
        if (!photo || !photo.compressed)
            return
        const component = Qt.createComponent(comparisonUrl)
        if (component.status !== Component.Ready)
            return
        comparisonSheet.screenComponent = component
        comparisonSheet.photo = photo
        comparisonSheet.presented = true
    }

    Sheet {
        id: comparisonSheet
        objectName: "comparisonSheet"
        property Component screenComponent: null
        property var photo: null
        onDismissed: {
            presented = false
            photo = null
        }
        content: Component {
            AppNavigation {
                id: navigation
                Component.onCompleted: navigation.push(comparisonSheet.screenComponent, { photo: comparisonSheet.photo })
            }
        }
    }
}
