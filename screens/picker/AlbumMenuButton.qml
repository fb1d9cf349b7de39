import QtQuick
import QtQuick.Templates as T
import Pelorin

// The picker's title area: the album button (the album's title and a chevron, opening the
// album menu) and, under it while photos are selected, how many.
Column {
    id: principal

    property string albumTitle
    property bool menuOpen: false
    property int selectedCount: 0
    property real maximumWidth: 240
    signal toggleMenu()
    property alias buttonEnabled: button.enabled

    spacing: 2

    T.AbstractButton {
        id: button
        objectName: "photoPicker.albumMenu"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, principal.maximumWidth)
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight + 8
        topPadding: 4
        bottomPadding: 4
        focusPolicy: Qt.TabFocus
        onClicked: principal.toggleMenu()
        Keys.onReturnPressed: if (enabled) clicked()
        Keys.onEnterPressed: if (enabled) clicked()

        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Albums")
        AccessibleValue.text: principal.albumTitle
        Accessible.onPressAction: if (enabled) clicked()

        HoverHandler {
            enabled: button.enabled
            cursorShape: Qt.PointingHandCursor
        }

        contentItem: Row {
            id: label
            spacing: 5
            opacity: !button.enabled ? 0.4 : (button.pressed ? 0.5 : 1)

            Text {
                objectName: "albumTitle"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, principal.maximumWidth - chevron.width - label.spacing)
                text: principal.albumTitle
                font: AppFont.of(17, Font.DemiBold)
                color: SystemColors.label
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            TintedIcon {
                id: chevron
                objectName: "albumChevron"
                anchors.verticalCenter: parent.verticalCenter
                width: 12
                height: 12
                symbol: principal.menuOpen ? "chevron.up" : "chevron.down"
                color: SystemColors.label
            }
        }

        background: Rectangle {
            visible: button.visualFocus
            radius: 6
            color: "transparent"
            border.width: 2
            border.color: SystemColors.tint
        }
    }

    Text {
        objectName: "selectionCount"
        visible: principal.selectedCount > 0
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, principal.maximumWidth)
        text: L10n.format(qsTr("%d Photos Selected"), [principal.selectedCount])
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        font: AppFont.of(11)
        color: SystemColors.secondaryLabel
        maximumLineCount: 1
        elide: Text.ElideRight
    }
}
