import QtQuick
import QtQuick.Controls
import Pelorin

// The maker's other applications; a tap shows the product in the store.
Item {
    id: moreApps

    readonly property string navigationTitle: qsTr("More Apps")
    readonly property bool largeTitle: true
    readonly property color navigationBackground: SystemColors.groupedBackground

    property var products: AppConfiguration.moreApps

    StoreProductLoader {
        id: store
    }

    Flickable {
        anchors.fill: parent
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator {}

        Column {
            id: content
            width: parent.width
            topPadding: 16
            bottomPadding: 32

            InsetGroupedSection {
                visible: moreApps.products.length > 0

                Repeater {
                    model: moreApps.products
                    delegate: ProductRow {
                        required property var modelData
                        required property int index
                        product: modelData
                        last: index === moreApps.products.length - 1
                        onClicked: store.load(modelData.id)
                    }
                }
            }
        }
    }

    Rectangle {
        objectName: "storeLoading"
        anchors.fill: parent
        visible: store.loading
        color: Qt.rgba(0, 0, 0, 0.5)

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }
        BusyIndicator {
            anchors.centerIn: parent
            running: store.loading
            scale: 1.5
            palette.dark: "white"
        }
    }
}
