import QtQuick
import Pelorin

// The window `pelorin screenshot` renders: the real screen, alone or as the root of an
// AppNavigation, given the fixture's initial properties.
AppWindow {
    id: frame

    property url screenUrl
    property bool inNavigation: false
    property var screenProperties: ({})
    property bool ready: false
    property bool failed: false

    visible: true

    Item {
        id: container
        anchors.fill: parent
    }

    Component {
        id: navigation
        AppNavigation {}
    }

    Component.onCompleted: {
        const component = Qt.createComponent(frame.screenUrl)
        if (component.status !== Component.Ready) {
            console.error(component.errorString())
            frame.failed = true
            return
        }
        let screen = null
        if (frame.inNavigation) {
            const stack = navigation.createObject(container)
            stack.anchors.fill = container
            screen = stack.push(component, frame.screenProperties)
        } else {
            screen = component.createObject(container, frame.screenProperties)
            if (screen)
                screen.anchors.fill = container
        }
        frame.ready = screen !== null
        frame.failed = screen === null
    }
}
