import QtQuick
import QtQuick.Templates as T
import Pelorin

// The segmented switch between the original and the compressed version. Tab reaches it, the
// arrow keys switch, and each segment answers the press action.
Rectangle {
    id: picker

    property int current: PhotoVersion.Compressed
    signal picked(int version)

    implicitHeight: 32
    radius: 9
    color: Appearance.dark ? Qt.rgba(0.463, 0.463, 0.502, 0.24) : Qt.rgba(0.463, 0.463, 0.502, 0.12)
    activeFocusOnTab: true
    Accessible.role: Accessible.PageTabList
    Accessible.name: qsTr("Compare Versions")
    border.width: activeFocus && KeyboardFocus.shown ? 2 : 0
    border.color: SystemColors.tint

    Keys.onLeftPressed: picker.picked(PhotoVersion.Original)
    Keys.onRightPressed: picker.picked(PhotoVersion.Compressed)

    Rectangle {
        x: 2 + (picker.current === PhotoVersion.Original ? 0 : (picker.width - 4) / 2)
        y: 2
        width: (picker.width - 4) / 2
        height: picker.height - 4
        radius: 7
        color: Appearance.dark ? "#636366" : "white"
        Behavior on x { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
    }

    Row {
        anchors.fill: parent
        Repeater {
            model: [PhotoVersion.Original, PhotoVersion.Compressed]
            // The tab is this plain item: a control would put back its own button role
            // (over Accessible.role) when accessibility comes on, and a tab read as a button
            // loses its selected state.
            Item {
                id: segment
                required property int modelData
                readonly property string text: modelData === PhotoVersion.Original ? qsTr("Original") : qsTr("Compressed")
                readonly property bool checked: picker.current === modelData
                width: picker.width / 2
                height: picker.height
                Accessible.role: Accessible.PageTab
                Accessible.name: text
                Accessible.checkable: true
                Accessible.checked: checked
                Accessible.selectable: true
                Accessible.selected: checked
                Accessible.onPressAction: picker.picked(modelData)

                T.AbstractButton {
                    id: button
                    anchors.fill: parent
                    focusPolicy: Qt.NoFocus
                    Accessible.ignored: true
                    onClicked: picker.picked(segment.modelData)
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                    contentItem: Text {
                        text: segment.text
                        font: AppFont.of(13, segment.checked ? Font.DemiBold : Font.Medium)
                        color: SystemColors.label
                        opacity: button.pressed ? 0.6 : 1
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }
    }
}
