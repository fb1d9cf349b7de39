import QtQuick
import QtQuick.Controls
import Pelorin

// The container of every presented screen stack: a single stack (never a sidebar) under a
// navigation bar showing the current screen's title, toolbar and, for pushed screens, a
// back button. A screen may declare:
//   property string navigationTitle
//   property bool largeTitle            (large title style; inline otherwise)
//   property color navigationBackground (behind the bar and the screen)
//   property Component leadingToolbar / trailingToolbar
//   property Component principalToolbar (centred in the bar, for a screen without a title)
Item {
    id: navigation

    property Component content
    // A presenter with a shaped background of its own (a sheet's rounded corners) turns this
    // off and paints backgroundColor itself.
    property bool drawsBackground: true
    readonly property color backgroundColor: currentScreen && currentScreen.navigationBackground !== undefined
                                             ? currentScreen.navigationBackground : SystemColors.background
    readonly property alias depth: stack.depth
    readonly property Item currentScreen: stack.currentItem
    // The current screen's title: a sheet or cover holding this container is named after it.
    readonly property string title: !currentScreen ? ""
        : currentScreen.accessibleTitle !== undefined ? currentScreen.accessibleTitle
        : currentScreen.navigationTitle !== undefined ? currentScreen.navigationTitle : ""

    function push(component, properties) {
        return stack.push(component, properties === undefined ? {} : properties)
    }
    function pop() {
        return stack.pop()
    }

    Rectangle {
        anchors.fill: parent
        visible: navigation.drawsBackground
        color: navigation.backgroundColor
    }

    NavigationBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        screen: navigation.currentScreen
        previousTitle: {
            if (stack.depth < 2)
                return ""
            const previous = stack.get(stack.depth - 2, StackView.DontLoad)
            return previous && previous.navigationTitle !== undefined ? previous.navigationTitle : ""
        }
        canGoBack: stack.depth > 1
        onBack: stack.pop()
        // A key pressed on a toolbar button is the screen's too: its Escape rules (keep a
        // selection, close a menu first) hold wherever the keyboard is.
        Keys.forwardTo: navigation.currentScreen ? [navigation.currentScreen] : []
    }

    StackView {
        id: stack
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        clip: true
        initialItem: navigation.content

        readonly property int duration: ReduceMotion.enabled ? 0 : 300
        pushEnter: Transition {
            NumberAnimation { property: "x"; from: stack.width; to: 0; duration: stack.duration; easing.type: Easing.OutCubic }
        }
        pushExit: Transition {
            NumberAnimation { property: "x"; from: 0; to: -stack.width / 3; duration: stack.duration; easing.type: Easing.OutCubic }
        }
        popEnter: Transition {
            NumberAnimation { property: "x"; from: -stack.width / 3; to: 0; duration: stack.duration; easing.type: Easing.OutCubic }
        }
        popExit: Transition {
            NumberAnimation { property: "x"; from: 0; to: stack.width; duration: stack.duration; easing.type: Easing.OutCubic }
        }
    }
}
