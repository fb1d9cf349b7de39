import QtQuick
import Pelorin

// The bar of AppNavigation: toolbar row (44 points) with an inline title, or followed by the
// large title.
Item {
    id: bar

    property Item screen
    property string previousTitle
    property bool canGoBack: false
    signal back()

    readonly property string title: screen && screen.navigationTitle !== undefined ? screen.navigationTitle : ""
    readonly property bool large: screen && screen.largeTitle !== undefined ? screen.largeTitle : false
    // The width a centred title control has between the buttons shown on either side of it.
    // (From the buttons themselves: the row's own width follows them only when it is laid out.)
    readonly property real centreRoom: {
        const leadingWidth = 8 + (backButton.visible ? backButton.width + leading.spacing : 0) + leadingToolbar.width
        const trailingWidth = trailing.item && trailing.item.visible ? trailing.item.width + 16 : 16
        return Math.max(0, row.width - 2 * Math.max(leadingWidth, trailingWidth) - 16)
    }

    implicitHeight: 44 + (large && title.length > 0 ? 52 : 0)
    height: implicitHeight

    Item {
        id: row
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 44

        Row {
            id: leading
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            spacing: 8

            PressableBase {
                id: backButton
                objectName: "backButton"
                visible: bar.canGoBack
                height: 44
                width: backRow.implicitWidth + 8
                focusRingOutset: -4
                text: bar.previousTitle.length > 0 ? bar.previousTitle : qsTr("Back")
                onClicked: bar.back()
                contentItem: Row {
                    id: backRow
                    spacing: 4
                    opacity: backButton.pressed ? 0.5 : backButton.hovered ? 0.75 : 1
                    TintedIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20
                        height: 20
                        symbol: "chevron.backward"
                        color: SystemColors.tint
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: bar.previousTitle.length > 0 ? bar.previousTitle : qsTr("Back")
                        font: AppFont.of(17)
                        color: SystemColors.tint
                    }
                }
            }
            Loader {
                id: leadingToolbar
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: bar.screen && bar.screen.leadingToolbar !== undefined ? bar.screen.leadingToolbar : null
            }
        }

        Loader {
            id: trailing
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            sourceComponent: bar.screen && bar.screen.trailingToolbar !== undefined ? bar.screen.trailingToolbar : null
        }

        Loader {
            objectName: "principalToolbar"
            anchors.centerIn: parent
            sourceComponent: bar.screen && bar.screen.principalToolbar !== undefined ? bar.screen.principalToolbar : null
            // A control that can shorten itself is told how much room it has.
            onLoaded: if (item.maximumWidth !== undefined) item.maximumWidth = Qt.binding(() => bar.centreRoom)
        }

        Text {
            objectName: "inlineTitle"
            visible: !bar.large
            anchors.centerIn: parent
            width: Math.max(0, parent.width - 2 * Math.max(leading.width + 8, trailing.width + 16) - 16)
            horizontalAlignment: Text.AlignHCenter
            text: bar.title
            font: AppFont.of(17, Font.DemiBold)
            color: SystemColors.label
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
            Accessible.name: text
            Accessible.ignored: text.length === 0
        }
    }

    Text {
        objectName: "largeTitle"
        visible: bar.large
        // Lined up with the inset of grouped lists.
        anchors { left: parent.left; right: parent.right; top: row.bottom; leftMargin: bar.width >= 414 ? 20 : 16; rightMargin: 16 }
        height: 52
        verticalAlignment: Text.AlignVCenter
        text: bar.title
        font: AppFont.of(34, Font.Bold)
        color: SystemColors.label
        elide: Text.ElideRight
        Accessible.role: Accessible.Heading
        Accessible.name: text
        Accessible.ignored: text.length === 0
    }
}
