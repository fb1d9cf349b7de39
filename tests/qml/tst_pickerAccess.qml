import QtQuick
import QtQuick.Controls
import QtTest
import Pelorin

// The library's access question in the window and its access page, with the picker asking.
TestCase {
    id: testCase
    name: "PickerAccess"
    when: windowShown
    visible: true
    width: 430
    height: 932

    Component {
        id: windowComponent
        Item {
            width: testCase.width
            height: testCase.height
            readonly property alias navigation: navigation
            readonly property alias accessLayer: layer
            AppNavigation {
                id: navigation
                anchors.fill: parent
                content: Component { PhotoPickerView {} }
            }
            LibraryAccessLayer {
                id: layer
                anchors.fill: parent
            }
        }
    }

    function init() {
        // The access object lives for the whole process: a question an earlier case left open
        // would be shown before this case's own. Answered before that case's folders go, as its
        // answer is written there.
        while (LibraryAccess.asking)
            LibraryAccess.deny()
        pickerHooks.reset()
        LibraryAccess.closePage()
        LibraryAccess.dismissFolderProblem()
    }

    // The picker of the application's library, whose question is not answered yet.
    function askingPicker(photos) {
        pickerHooks.makeModel(photos === undefined ? { "Trip": 2 } : photos, 0, null)
        pickerHooks.shareLibrary()
        const w = createTemporaryObject(windowComponent, testCase)
        const alert = findChild(w.accessLayer, "libraryAccessAlert")
        tryCompare(alert, "opened", true)
        return { window: w, accessLayer: w.accessLayer, picker: w.navigation.currentScreen, alert: alert }
    }
    function answer(alert, index) {
        mouseClick(findChild(alert.contentItem, "alertAction" + index))
    }

    function test_theQuestionNamesTheFolder() {
        const w = askingPicker()
        const folderName = pickerHooks.root().split("/").pop()
        compare(w.alert.title, "Pelorin would like to access the photos in " + folderName)
        compare(findChild(w.alert.contentItem, "alertAction0").text, "Allow Access")
        compare(findChild(w.alert.contentItem, "alertAction1").text, "Choose Another Folder…")
        compare(findChild(w.alert.contentItem, "alertAction2").text, "Don't Allow")
        verify(!w.picker.model.hasLoadedLibrary)
    }

    // The keyboard answers as a desktop user expects: Enter takes the default "Allow Access",
    // which has the keyboard; Escape closes the question without an answer, so the library
    // stays undecided and asks again next time.
    function test_keyboardAnswers_data() {
        return [
            { tag: "Enter allows", key: Qt.Key_Return, answer: LibraryAccess.Allowed, photos: 2 },
            { tag: "Escape decides nothing", key: Qt.Key_Escape, answer: LibraryAccess.NotDetermined, photos: 0 },
        ]
    }
    function test_keyboardAnswers(data) {
        const w = askingPicker()
        const allow = findChild(w.alert.contentItem, "alertAction0")
        verify(allow.activeFocus)
        keyClick(data.key)
        tryCompare(w.alert, "visible", false)
        compare(LibraryAccess.asking, false)
        compare(LibraryAccess.answer, data.answer)
        tryCompare(w.picker.model, "hasLoadedLibrary", true)
        compare(w.picker.model.assets.count, data.photos)
        verify(!w.picker.model.permissionDenied)
        if (data.photos === 0) {
            w.picker.reload()
            tryCompare(LibraryAccess, "asking", true)
        }
    }

    function test_allowingShowsThePhotos() {
        const w = askingPicker()
        answer(w.alert, 0)
        tryCompare(w.picker.model, "hasLoadedLibrary", true)
        compare(w.picker.model.assets.count, 2)
        compare(LibraryAccess.answer, LibraryAccess.Allowed)
        tryCompare(w.alert, "visible", false)
    }

    function test_refusingLeadsToTheAccessPageAndBack_data() {
        return [
            { tag: "mouse, Escape", done: false, byReader: false },
            { tag: "screen reader, Done", done: true, byReader: true },
        ]
    }
    function test_refusingLeadsToTheAccessPageAndBack(data) {
        const w = askingPicker()
        answer(w.alert, 2)
        tryCompare(w.picker.model, "permissionDenied", true)
        compare(LibraryAccess.answer, LibraryAccess.Denied)
        // The alert takes clicks until it has faded out.
        tryCompare(w.alert, "visible", false)

        mouseClick(findChild(w.picker, "openSettings"))
        const sheet = findChild(w.accessLayer, "libraryAccessSheet")
        tryCompare(sheet, "opened", true)
        const accessSwitch = findChild(sheet.contentItem, "accessSwitch")
        compare(accessSwitch.checked, false)
        if (data.byReader)   // its press action, once: no second handler toggling it back
            findChild(sheet.contentItem, "accessSwitchRow").Accessible.pressAction()
        else
            mouseClick(accessSwitch)
        compare(LibraryAccess.answer, LibraryAccess.Allowed)
        tryCompare(accessSwitch, "checked", true)
        if (data.done)
            mouseClick(findChild(sheet.contentItem, "accessPageDone"))
        else
            keyClick(Qt.Key_Escape)
        tryCompare(LibraryAccess, "pageOpen", false)
        // Back from the page, the picker looks again.
        tryCompare(w.picker.model, "permissionDenied", false)
        tryCompare(w.picker.model.assets, "count", 2)
    }

    // The folder chooser as the window has it here, without a desktop portal: Qt's dialog.
    function openedFolderDialog(w) {
        tryCompare(w.accessLayer, "choosingFolder", true)
        tryCompare(w.accessLayer.folderDialog, "visible", true)
        // Sized for the window, not its own fixed 600 points that a narrow window cuts off.
        const overlay = w.accessLayer.Overlay.overlay
        tryVerify(() => {
            for (let i = 0; i < overlay.children.length; ++i)
                if (overlay.children[i].visible && overlay.children[i].width === testCase.width - 24)
                    return true
            return false
        }, 2000, "the folder dialog fits the window")
        return w.accessLayer.folderDialog
    }

    function test_anotherFolderIsAskedAboutAndBecomesTheLibraryWhenAllowed_data() {
        return [
            { tag: "allowed", allowed: true },
            { tag: "refused", allowed: false },
        ]
    }
    function test_anotherFolderIsAskedAboutAndBecomesTheLibraryWhenAllowed(data) {
        const other = pickerHooks.makeOtherFolder(3)
        const w = askingPicker()
        const first = LibraryAccess.folder
        answer(w.alert, 1)
        const dialog = openedFolderDialog(w)
        dialog.currentFolder = "file://" + other
        dialog.selectedFolder = "file://" + other
        dialog.accept()
        tryCompare(w.accessLayer, "choosingFolder", false)
        // The chosen folder's own question.
        tryCompare(w.alert, "opened", true)
        compare(LibraryAccess.askedFolder, other)
        compare(LibraryAccess.folder, first)
        answer(w.alert, data.allowed ? 0 : 2)
        if (data.allowed) {
            compare(LibraryAccess.folder, other)
            tryCompare(w.picker.model, "hasLoadedLibrary", true)
            tryCompare(w.picker.model.assets, "count", 3)
            compare(w.picker.model.permissionDenied, false)
            tryCompare(w.alert, "visible", false)
        } else {
            // The old folder stays the library, and its question comes back.
            compare(LibraryAccess.folder, first)
            tryCompare(LibraryAccess, "askedFolder", first)
            tryCompare(w.alert, "opened", true)
            verify(!w.picker.model.hasLoadedLibrary)
        }
    }

    function test_theAccessPageChoosesAnotherFolderTheSameWay() {
        const w = askingPicker()
        answer(w.alert, 2)
        tryCompare(w.picker.model, "permissionDenied", true)
        tryCompare(w.alert, "visible", false)
        LibraryAccess.openPage()
        const sheet = findChild(w.accessLayer, "libraryAccessSheet")
        tryCompare(sheet, "opened", true)
        mouseClick(findChild(sheet.contentItem, "chooseFolderRow"))
        openedFolderDialog(w).reject()
        tryCompare(w.accessLayer, "choosingFolder", false)
    }

    function test_aFolderThatCannotBeUsedIsExplainedAndTheQuestionReturns() {
        const w = askingPicker()
        answer(w.alert, 1)
        const dialog = openedFolderDialog(w)
        verify(!LibraryAccess.chooseFolder("file:///"))
        dialog.reject()
        const problem = findChild(w.accessLayer, "libraryFolderProblem")
        tryCompare(problem, "opened", true)
        verify(problem.message.length > 0)
        mouseClick(findChild(problem.contentItem, "alertAction0"))
        tryCompare(w.alert, "opened", true)
        compare(LibraryAccess.asking, true)
    }

    function test_aMissingFolderIsRefusedWithoutAsking() {
        pickerHooks.makeModel({ "": 1 }, 0, null)
        pickerHooks.removeRoot()
        pickerHooks.shareLibrary()
        const w = createTemporaryObject(windowComponent, testCase)
        const picker = w.navigation.currentScreen
        tryCompare(picker.model, "hasLoadedLibrary", true)
        compare(picker.model.permissionDenied, true)
        compare(LibraryAccess.asking, false)
        compare(LibraryAccess.answer, LibraryAccess.Unreadable)
    }
}
