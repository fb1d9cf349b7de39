import QtQuick
import Pelorin

// A round shortcut of the home screen's bottom row: the icon in a stroked circle, the title
// below it (two lines at most, shrinking to half size before it truncates).
PressableBase {
    id: button

    property string iconAsset
    property string title

    // The artwork of each icon asks for its own box.
    readonly property real iconSide: iconAsset === "MoreAppsIcon" ? 40 : iconAsset === "SettingsIcon" ? 30 : 54

    padding: 0
    text: title
    implicitHeight: column.implicitHeight
    focusRingRadius: 12

    contentItem: Item {
        Column {
            id: column
            width: parent.width
            spacing: 8
            // A plain button: the label dims under the pointer and more while pressed.
            opacity: button.pressed ? 0.55 : button.hovered ? 0.8 : 1

            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 70
                height: 70

                TintedIcon {
                    objectName: "shortcutIcon"
                    anchors.centerIn: parent
                    width: button.iconSide
                    height: button.iconSide
                    asset: button.iconAsset
                    color: SystemColors.label
                }
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: -1.5   // the stroke is centred on the circle's edge
                    radius: width / 2
                    color: "transparent"
                    border.width: 3
                    border.color: SystemColors.label
                }
            }

            Text {
                objectName: "shortcutTitle"
                width: parent.width
                height: 2 * 16 * 1.25
                text: button.title
                font: AppFont.of(16, Font.Bold)
                color: SystemColors.label
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignTop
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                fontSizeMode: Text.Fit
                minimumPixelSize: 8
                elide: Text.ElideRight
            }
        }
    }
}
