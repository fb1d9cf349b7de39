import QtQuick
import QtQuick.Controls
import Pelorin

// The licence notices of everything Pelorin ships, selectable, scrolled by the wheel, a drag and
// the keys (arrows, Page Up and Down, Home and End), and read by screen readers as one text.
Flickable {
    id: about

    readonly property string navigationTitle: qsTr("About")
    readonly property bool largeTitle: false
    readonly property color navigationBackground: SystemColors.background

    contentWidth: width
    contentHeight: notices.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    focus: true
    activeFocusOnTab: true

    function scrollBy(distance) {
        contentY = Math.max(0, Math.min(contentHeight - height, contentY + distance))
    }
    Keys.onPressed: event => {
        const line = 40
        const steps = { [Qt.Key_Down]: line, [Qt.Key_Up]: -line, [Qt.Key_PageDown]: height - line,
                        [Qt.Key_PageUp]: line - height, [Qt.Key_Home]: -contentHeight, [Qt.Key_End]: contentHeight }
        if (steps[event.key] === undefined)
            return
        scrollBy(steps[event.key])
        event.accepted = true
    }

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
        Accessible.role: Accessible.StaticText
        Accessible.name: about.navigationTitle
    }
}
