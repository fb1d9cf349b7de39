pragma Singleton
import QtQuick
import Pelorin

// The named system colours the screens use, each with its light and dark value.
QtObject {
    readonly property bool dark: Appearance.dark

    readonly property color blue: dark ? "#0a84ff" : "#007aff"
    readonly property color pink: dark ? "#ff375f" : "#ff2d55"
    readonly property color purple: dark ? "#bf5af2" : "#af52de"
    readonly property color green: dark ? "#30d158" : "#34c759"
    readonly property color yellow: dark ? "#ffd60a" : "#ffcc00"
    readonly property color tint: blue

    readonly property color background: dark ? "#000000" : "#ffffff"
    readonly property color secondaryBackground: dark ? "#1c1c1e" : "#f2f2f7"
    readonly property color groupedBackground: dark ? "#000000" : "#f2f2f7"
    readonly property color secondaryGroupedBackground: dark ? "#1c1c1e" : "#ffffff"

    readonly property color label: dark ? "#ffffff" : "#000000"
    readonly property color secondaryLabel: dark ? Qt.rgba(0.922, 0.922, 0.961, 0.6) : Qt.rgba(0.235, 0.235, 0.263, 0.6)
    readonly property color tertiaryLabel: dark ? Qt.rgba(0.922, 0.922, 0.961, 0.3) : Qt.rgba(0.235, 0.235, 0.263, 0.3)
    readonly property color separator: dark ? Qt.rgba(0.329, 0.329, 0.345, 0.6) : Qt.rgba(0.235, 0.235, 0.263, 0.29)
    readonly property color tertiaryFill: dark ? Qt.rgba(0.463, 0.463, 0.502, 0.24) : Qt.rgba(0.463, 0.463, 0.502, 0.12)
    readonly property color switchTrack: dark ? Qt.rgba(0.471, 0.471, 0.502, 0.32) : Qt.rgba(0.471, 0.471, 0.502, 0.16)

    // The regular translucent material; without blur on every renderer, a denser fill.
    readonly property color material: dark ? Qt.rgba(0.145, 0.145, 0.153, 0.92) : Qt.rgba(0.976, 0.976, 0.976, 0.92)
}
