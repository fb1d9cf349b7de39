import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pelorin

// Between picking photos and seeing results: the picked photos, their total size, quality and
// resolution, and "Compress Photos". The results screen fades in over it during and after a
// run; save outcomes come back here as alerts.
//
// The presenter gives it a model (see CompressionSession / CompressionCover) and closes it on
// closeRequested(alsoPicker): the close button asks to return to the picker (alsoPicker false);
// "Remove Originals" asks to close the picker as well, back to the home screen (alsoPicker true).
Item {
    id: screen

    required property CompressionModel model
    signal closeRequested(bool alsoPicker)

    property bool showsResolutions: false
    readonly property bool coveredByResults: results.opacity === 1
    // Names the cover holding this screen for screen readers.
    readonly property string title: coveredByResults ? results.item.title : contentTitle.text
    readonly property url resolutionInformationUrl: "qrc:/qt/qml/Pelorin/screens/comparison/ResolutionInformationView.qml"

    // No review prompt while the window works on the photos.
    ReviewPromptHold {
        active: screen.model.running || screen.model.saving
    }

    Rectangle {
        anchors.fill: parent
        color: SystemColors.background
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        spacing: 0
        // Under the fully shown results nothing here is seen: screen readers and Tab skip it.
        visible: !screen.coveredByResults

        Text {
            id: contentTitle
            objectName: "title"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 50
            Layout.bottomMargin: 8
            text: L10n.format(qsTr("Compress %d Photos"), [screen.model.assetCount])
            font: AppFont.of(20, Font.ExtraBold)
            color: SystemColors.label
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        PhotoStrip {
            objectName: "strip"
            Layout.fillWidth: true
            Layout.preferredHeight: 130
            assets: screen.model.assets
        }

        Column {
            objectName: "sizeBlock"
            Layout.fillWidth: true
            Layout.topMargin: CompressionLayout.sizeBlockTopPadding(screen.height)
            spacing: 8
            Accessible.role: Accessible.StaticText
            Accessible.name: qsTr("Current\nPhotos Size").replace("\n", " ") + ", " + sizeValue.text

            Text {
                width: parent.width
                height: 40
                text: qsTr("Current\nPhotos Size")
                font: AppFont.of(16, Font.DemiBold)
                color: SystemColors.label
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                Accessible.ignored: true
            }
            Text {
                id: sizeValue
                objectName: "sizeValue"
                width: parent.width
                height: 32
                text: screen.model.currentSize === undefined ? qsTr("Loading") : ByteCount.file(screen.model.currentSize)
                font: AppFont.of(30, Font.Bold)
                color: SystemColors.label
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                Accessible.ignored: true
            }
        }

        // The settings: about centred in the remaining height when they fit, scrolling otherwise.
        Flickable {
            id: settingsArea
            objectName: "settingsArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: settings.height
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: null

            Column {
                id: settings
                objectName: "settings"
                // At most 550 wide, with 16 more on each side.
                width: Math.min(550 + 32, settingsArea.width)
                x: (settingsArea.width - width) / 2
                topPadding: CompressionLayout.settingsTopPadding(settingsArea.height)
                leftPadding: 16
                rightPadding: 16
                spacing: 20

                PercentageSlider {
                    objectName: "qualitySlider"
                    width: settings.width - 32
                    title: qsTr("Quality")
                    value: screen.model.quality
                    onEdited: (value) => screen.model.quality = value
                }

                PercentageSlider {
                    objectName: "resolutionSlider"
                    width: settings.width - 32
                    title: qsTr("Resolution Resize")
                    suffix: "%"
                    value: screen.model.resolution
                    onEdited: (value) => screen.model.resolution = value
                    trailing: resolutionLabel
                }

                ReadableText {
                    width: settings.width - 32
                    leftPadding: 6
                    rightPadding: 6
                    // Pulled up towards the slider above.
                    topPadding: -12
                    text: qsTr("Exported format is JPG (No transparency)\n\nAlready compressed photos may not be compressed at a good compression rate.")
                    font: AppFont.of(16)
                    color: SystemColors.secondaryLabel
                    wrapMode: Text.Wrap
                }
            }
        }

        GradientAction {
            objectName: "compressButton"
            Layout.fillWidth: true
            Layout.maximumWidth: 400
            Layout.alignment: Qt.AlignHCenter
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 20
            Layout.bottomMargin: 16
            title: qsTr("Compress Photos")
            // A second press while the run starts is ignored by the model itself.
            onClicked: CompressionTasks.compress(screen.model)
        }
    }

    Component {
        id: resolutionLabel

        AbstractButton {
            id: label
            objectName: "resolutionLabel"
            readonly property bool opensInformation: !screen.model.hasUniformSize
            implicitWidth: labelText.implicitWidth
            implicitHeight: 22
            focusPolicy: opensInformation ? Qt.StrongFocus : Qt.NoFocus
            Accessible.role: opensInformation ? Accessible.Button : Accessible.StaticText
            Accessible.name: labelText.text
            Accessible.onPressAction: label.clicked()
            onClicked: if (opensInformation) screen.openResolutionInformation()
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()

            HoverHandler {
                enabled: label.opensInformation
                cursorShape: Qt.PointingHandCursor
            }

            contentItem: Text {
                id: labelText
                text: screen.model.resolutionDescription
                font.family: AppFont.family
                font.pixelSize: 17
                font.weight: Font.Bold
                // "3024x4032" keeps its letter x (see AppFont.plain).
                font.preferShaping: false
                color: label.opensInformation ? SystemColors.tint : SystemColors.label
                opacity: label.opensInformation && label.pressed ? 0.6 : 1
                font.underline: label.opensInformation && (label.hovered || label.visualFocus)
            }
        }
    }

    CloseButton {
        objectName: "closeButton"
        x: 16
        y: 8
        visible: !screen.coveredByResults
        onClicked: screen.closeRequested(false)
    }

    // The results fade in over everything when a run starts and out when they close. They are
    // made ahead, hidden, once this screen has been up a moment, so "Compress Photos" only fades
    // them in: made with the run, their tiles held the window up for tens of milliseconds just as
    // it started. Results that have shown a run are dropped once faded out and made ahead again.
    property bool resultsMadeAhead: false
    Timer {
        interval: 700
        running: !screen.resultsMadeAhead && !results.shown && results.opacity === 0
        onTriggered: screen.resultsMadeAhead = true
    }

    Loader {
        id: results
        objectName: "resultsLoader"
        // The model goes before this screen when the session ends.
        readonly property bool shown: screen.model ? screen.model.showsResults : false
        property bool spent: false
        anchors.fill: parent
        opacity: shown ? 1 : 0
        active: opacity > 0 || (screen.resultsMadeAhead && !spent)
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 350; easing.type: Easing.InOutQuad } }
        sourceComponent: CompressionResultsView {
            model: screen.model
            shown: results.shown
        }
        // The results take the keyboard while they are shown.
        onLoaded: if (shown) item.forceActiveFocus()
        onShownChanged: if (shown && item) item.forceActiveFocus()
        onOpacityChanged: {
            if (opacity > 0) {
                spent = true
            } else if (spent) {
                screen.resultsMadeAhead = false
                spent = false
            }
        }
    }

    // The resolution information, only where that screen exists.
    function openResolutionInformation() {
        const component = Qt.createComponent(resolutionInformationUrl)
        if (component.status !== Component.Ready)
            return
        resolutionSheet.screenComponent = component
        showsResolutions = true
    }

    Sheet {
        id: resolutionSheet
        property Component screenComponent: null
        presented: screen.showsResolutions
        onDismissed: screen.showsResolutions = false
        content: Component {
            AppNavigation {
                id: navigation
                Component.onCompleted: navigation.push(resolutionSheet.screenComponent, {
                    assets: screen.model.assets,
                    percentage: screen.model.resizeFactor
                })
            }
        }
    }

    // Save outcomes. Any button clears the notice.
    AlertDialog {
        id: noticeAlert
        objectName: "noticeAlert"
        title: screen.model.noticeTitle
        message: screen.model.noticeMessage
        actions: [
            AlertAction {
                text: qsTr("OK")
                role: AlertAction.Cancel
                onTriggered: screen.model.clearNotice()
            }
        ]
    }

    AlertDialog {
        id: removalAlert
        objectName: "removalAlert"
        title: screen.model.noticeTitle
        message: screen.model.noticeMessage
        actions: [
            AlertAction {
                text: qsTr("Remove Originals")
                role: AlertAction.Destructive
                onTriggered: {
                    screen.model.clearNotice()
                    // Back to the home screen whether or not the deletion was allowed.
                    CompressionTasks.removeOriginals(screen.model).then(function() {
                        if (screen.model.removalError !== "")
                            removalFailedAlert.open()
                        else
                            screen.closeRequested(true)
                    })
                }
            },
            AlertAction {
                text: qsTr("Cancel")
                role: AlertAction.Cancel
                onTriggered: screen.model.clearNotice()
            }
        ]
    }

    // A removal that failed moved nothing; the user learns why before the screens close.
    AlertDialog {
        id: removalFailedAlert
        objectName: "removalFailedAlert"
        title: qsTr("Originals Not Removed")
        message: screen.model.removalError
        actions: [
            AlertAction {
                text: qsTr("OK")
                role: AlertAction.Cancel
                onTriggered: screen.closeRequested(true)
            }
        ]
    }

    function showNotice() {
        if (model.noticeRawValue === "")
            return
        if (model.noticeOffersRemoval)
            removalAlert.open()
        else
            noticeAlert.open()
    }

    Connections {
        target: screen.model
        function onNoticeChanged() { screen.showNotice() }
    }

    Component.onCompleted: {
        CompressionTasks.updateCurrentSize(model)
        showNotice()
    }
}
