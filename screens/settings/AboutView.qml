import QtQuick
import QtQuick.Controls
import Pelorin

// The licence notices of everything Pelorin ships, selectable.
Flickable {
    id: about

    readonly property string navigationTitle: qsTr("About")
    readonly property bool largeTitle: false
    readonly property color navigationBackground: SystemColors.background

    contentWidth: width
    contentHeight: notices.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    TextEdit {
        id: notices
        objectName: "licenceText"
        width: about.width
        leftPadding: 5
        rightPadding: 5
        topPadding: 8
        bottomPadding: 8
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.Wrap
        textFormat: TextEdit.PlainText
        horizontalAlignment: TextEdit.AlignLeft
        font: AppFont.of(14)
        color: SystemColors.label
        selectionColor: SystemColors.tint
        selectedTextColor: "white"
        text: L10n.longText("ThirdPartyLicenses")
    }
}
