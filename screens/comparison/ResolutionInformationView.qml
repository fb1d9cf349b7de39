import QtQuick
import QtQuick.Controls
import Pelorin

// Every picked photo with its pixel size now and after resizing, for a selection whose photos
// differ in size. Closed by the sheet's own gestures.
ListView {
    id: list

    required property var assets        // the compression model's PHPhotoAsset list
    required property real percentage   // the model's resizeFactor

    readonly property string navigationTitle: qsTr("Resolution Information")
    readonly property bool largeTitle: true
    readonly property color navigationBackground: SystemColors.background

    model: assets
    boundsBehavior: Flickable.StopAtBounds
    ScrollIndicator.vertical: ScrollIndicator {}
    Accessible.role: Accessible.List
    Accessible.name: navigationTitle

    delegate: ResolutionRow {
        required property var modelData
        required property int index
        width: list.width
        photo: modelData
        percentage: list.percentage
        last: index === list.count - 1
    }
}
