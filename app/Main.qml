import QtQuick
import QtQuick.Window

Window {
    width: 430
    height: 932
    visible: true
    title: qsTr("Pelorin")
    AppRoot {
        anchors.fill: parent
    }
}
