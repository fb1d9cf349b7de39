import QtQuick
import QtQuick.Dialogs
import Pelorin

// What the photo library shows in the window on its own behalf: its access question, the
// folder chooser behind "Choose Another Folder…" and the settings' "Change…" (the desktop's
// own through its portal, else Qt's dialog), why a chosen folder cannot be used, and its
// access page. Lives once in the window, above every screen.
Item {
    id: accessLayer

    // The question waits while the folder chooser or a refusal is shown, and comes back after.
    property bool choosingFolder: false
    readonly property alias folderDialog: folderDialog
    readonly property bool showsQuestion: LibraryAccess.asking && !choosingFolder && LibraryAccess.folderProblem.length === 0
    readonly property bool showsProblem: LibraryAccess.folderProblem.length > 0 && !choosingFolder

    // Where the chooser opens: the folder asked about, or the library's.
    property string startFolder: ""

    function chooseFolder(folder) {
        if (choosingFolder)
            return
        choosingFolder = true
        startFolder = folder
        FolderChooser.choose(Window.window, folderDialog.title, folder)
    }

    function openFolderDialog() {
        folderDialog.currentFolder = LibraryAccess.fileUrl(startFolder)
        folderDialog.open()
        // Without a folder dialog on this system the question must come back, not wait for
        // an answer that never comes.
        if (!folderDialog.visible)
            choosingFolder = false
        else
            FolderChooser.fitQtDialog(Window.window)
    }

    function folderChosen(folder) {
        LibraryAccess.chooseFolder(folder)
        choosingFolder = false
    }

    Connections {
        target: LibraryAccess
        function onFolderChoiceRequested(startFolder) { accessLayer.chooseFolder(startFolder) }
        // Answering one question may leave another (a refused new folder leaves the old one's).
        function onAskingChanged() { if (accessLayer.showsQuestion) Qt.callLater(accessLayer.openQuestionIfAsked) }
    }
    Connections {
        target: FolderChooser
        enabled: accessLayer.choosingFolder
        function onChosen(folder) { accessLayer.folderChosen(folder) }
        function onCancelled() { accessLayer.choosingFolder = false }
        function onPortalUnavailable() { accessLayer.openFolderDialog() }
    }

    // A question is mostly asked while a screen is opening (the picker loads as its cover
    // opens): opened on the next turn, it comes after that screen and keeps the keyboard.
    function openQuestionIfAsked() {
        if (showsQuestion && !question.opened)
            question.open()
    }
    onShowsQuestionChanged: showsQuestion ? Qt.callLater(openQuestionIfAsked) : question.close()
    onShowsProblemChanged: showsProblem ? problem.open() : problem.close()
    Component.onCompleted: if (showsQuestion) question.open()

    AlertDialog {
        id: question
        objectName: "libraryAccessAlert"
        title: LibraryAccess.question
        message: LibraryAccess.askedFolder
        actions: [
            AlertAction {
                text: qsTr("Allow Access")
                onTriggered: LibraryAccess.allow()
            },
            AlertAction {
                text: qsTr("Choose Another Folder…")
                onTriggered: accessLayer.chooseFolder(LibraryAccess.askedFolder)
            },
            AlertAction {
                text: qsTr("Don't Allow")
                role: AlertAction.Cancel
                onTriggered: LibraryAccess.deny()
            }
        ]
        // A question closed with Escape is not answered: it is asked again later.
        escapeAction: AlertAction {
            onTriggered: LibraryAccess.notNow()
        }
    }

    AlertDialog {
        id: problem
        objectName: "libraryFolderProblem"
        title: qsTr("This Folder Can't Be Used")
        message: LibraryAccess.folderProblem
        actions: [
            AlertAction {
                text: qsTr("OK")
                role: AlertAction.Cancel
                onTriggered: LibraryAccess.dismissFolderProblem()
            }
        ]
    }

    FolderDialog {
        id: folderDialog
        objectName: "libraryFolderDialog"
        title: qsTr("Choose the Folder of Your Photos")
        onAccepted: accessLayer.folderChosen(selectedFolder)
        onRejected: accessLayer.choosingFolder = false
    }

    Sheet {
        objectName: "libraryAccessSheet"
        presented: LibraryAccess.pageOpen
        onDismissed: LibraryAccess.closePage()
        content: Component {
            AppNavigation {
                content: Component {
                    LibraryAccessPage {
                        onDone: LibraryAccess.closePage()
                    }
                }
            }
        }
    }
}
