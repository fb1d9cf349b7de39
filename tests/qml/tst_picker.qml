import QtQuick
import QtTest
import Pelorin

// The photo picker over real sample libraries: toolbar, states, album menu, downloads, keys.
TestCase {
    id: testCase
    name: "PhotoPicker"
    when: windowShown
    visible: true
    width: 430
    height: 932

    Component {
        id: pickerComponent
        AppNavigation {
            id: navigation
            property PhotoPickerModel pickerModel
            property bool menuOpen: false
            width: testCase.width
            height: testCase.height
            content: Component {
                PhotoPickerView {
                    model: navigation.pickerModel
                    showsAlbums: navigation.menuOpen
                }
            }
        }
    }

    SignalSpy { id: closeSpy; signalName: "closeRequested" }

    function init() {
        pickerHooks.reset()
        pickerHooks.setApplicationState(Qt.ApplicationActive)
    }

    // A picker over a new library, loaded.
    function makePicker(photos, cloudPhotos, allowed, menuOpen) {
        const model = pickerHooks.makeModel(photos, cloudPhotos === undefined ? 0 : cloudPhotos,
                                            allowed === undefined ? true : allowed)
        const navigation = createTemporaryObject(pickerComponent, testCase,
                                                 { pickerModel: model, menuOpen: menuOpen === true })
        tryCompare(model, "hasLoadedLibrary", true)
        const picker = navigation.currentScreen
        closeSpy.target = picker
        closeSpy.clear()
        waitForRendering(navigation)
        return { navigation: navigation, picker: picker, model: model }
    }
    function cell(p, index) {
        const grid = findChild(p.picker, "photoGrid")
        grid.positionViewAtIndex(index, GridView.Contain)
        const items = grid.contentItem.children
        for (let i = 0; i < items.length; ++i)
            if (items[i].index === index && items[i].photo !== undefined)
                return items[i]
        return null
    }
    function tapCell(p, index) {
        const c = cell(p, index)
        verify(c, "cell " + index)
        mouseClick(c)
    }

    function test_closeOrDeselectAllAndContinue() {
        const p = makePicker({ "": 3 })
        const close = findChild(p.navigation, "pickerClose")
        verify(close.visible)
        verify(!findChild(p.navigation, "continueButton").visible)
        mouseClick(close)
        compare(closeSpy.count, 1)

        tapCell(p, 0)
        tryCompare(p.model, "selectedCount", 1)
        verify(!close.visible)
        const deselect = findChild(p.navigation, "deselectAll")
        verify(deselect.visible)
        tryVerify(() => findChild(p.navigation, "continueButton").visible)
        compare(findChild(p.navigation, "selectionCount").text, "1 Photos Selected")

        mouseClick(deselect)
        compare(p.model.selectedCount, 0)
        tryVerify(() => close.visible)
    }

    function test_statesShowExactlyOneContent_data() {
        return [
            { tag: "photos", photos: { "": 2 }, allowed: true, shown: "photoGrid" },
            { tag: "empty", photos: {}, allowed: true, shown: "emptyState" },
            { tag: "denied", photos: { "": 2 }, allowed: false, shown: "deniedState" },
        ]
    }
    function test_statesShowExactlyOneContent(data) {
        const p = makePicker(data.photos, 0, data.allowed)
        for (const name of ["photoGrid", "emptyState", "deniedState", "loadingState"])
            compare(findChild(p.picker, name).visible, name === data.shown, name)
        compare(findChild(p.navigation, "photoPicker.albumMenu").enabled, data.allowed)
    }

    function test_openSettingsOpensTheLibraryAccessPage() {
        const p = makePicker({ "": 1 }, 0, false)
        LibraryAccess.closePage()
        mouseClick(findChild(p.picker, "openSettings"))
        verify(LibraryAccess.pageOpen)
        LibraryAccess.closePage()
    }

    function test_albumMenuHeights_data() {
        return [
            // Each library also has the smart album "Recently Added".
            { tag: "2 albums", albums: 2, height: 208 },
            { tag: "10 albums", albums: 10, height: 420 },
        ]
    }
    function test_albumMenuHeights(data) {
        const photos = {}
        for (let i = 0; i < data.albums - 1; ++i)
            photos["Album " + i] = 1
        const p = makePicker(photos)
        compare(p.model.albums.length, data.albums)
        mouseClick(findChild(p.navigation, "photoPicker.albumMenu"))
        const menu = findChild(p.picker, "albumMenu")
        tryCompare(menu, "opacity", 1)
        compare(findChild(menu, "photoPicker.albumDropdown").height, data.height)
        compare(findChild(menu, "photoPicker.albumDropdown").width, 360)
        compare(findChild(p.navigation, "albumChevron").symbol, "chevron.up")
    }

    function test_choosingAnAlbumFiltersAndKeepsTheSelection() {
        const p = makePicker({ "Trip": 2, "Home": 3 })
        tapCell(p, 0)
        tryCompare(p.model, "selectedCount", 1)
        const picked = p.model.selected[0]

        mouseClick(findChild(p.navigation, "photoPicker.albumMenu"))
        const menu = findChild(p.picker, "albumMenu")
        tryCompare(menu, "opacity", 1)
        // "All Photos", then "Home", "Recently Added" and "Trip" by title.
        const tripRow = findChild(menu, "albumRow3")
        compare(tripRow.title, "Trip")
        tryVerify(() => findChild(findChild(menu, "albumRow0"), "albumCover").hasImage, 5000, "All Photos cover")
        tryVerify(() => findChild(tripRow, "albumCover").hasImage, 5000, "album cover")
        mouseClick(tripRow)
        compare(p.picker.showsAlbums, false)
        compare(p.model.selectedAlbumTitle, "Trip")
        compare(p.model.assets.count, 2)
        compare(p.model.selected[0], picked)
        compare(findChild(p.navigation, "albumTitle").text, "Trip")
    }

    // The album's title takes the room between the bar's buttons, and is shortened only when
    // that room runs out.
    function test_albumTitleUsesTheRoomBetweenTheButtons() {
        const p = makePicker({ "Mixed for the Holidays": 2 })
        p.navigation.width = 360
        mouseClick(findChild(p.navigation, "photoPicker.albumMenu"))
        const menu = findChild(p.picker, "albumMenu")
        tryCompare(menu, "opacity", 1)
        let row = null
        for (let i = 0; !row && i < 4; ++i) {
            const candidate = findChild(menu, "albumRow" + i)
            if (candidate && candidate.title === "Mixed for the Holidays")
                row = candidate
        }
        verify(row)
        mouseClick(row)
        const title = findChild(p.navigation, "albumTitle")
        tryCompare(title, "text", "Mixed for the Holidays")
        verify(!title.truncated, "shortened at 360 points")
        tapCell(p, 0)   // "Deselect All" and "Continue" take more of the bar
        tryCompare(p.model, "selectedCount", 1)
        p.navigation.width = 300
        tryVerify(() => title.truncated)
        const button = findChild(p.navigation, "photoPicker.albumMenu")
        const deselect = findChild(p.navigation, "deselectAll")
        tryVerify(() => button.mapToItem(null, 0, 0).x >= deselect.mapToItem(null, deselect.width, 0).x)
    }

    function test_tappingTheDimmingClosesTheMenuAtOnce() {
        const p = makePicker({ "A": 1, "B": 1 }, 0, true, true)
        const menu = findChild(p.picker, "albumMenu")
        const dimming = findChild(menu, "albumMenuDimming")
        mouseClick(dimming, dimming.width / 2, dimming.height - 20)
        compare(p.picker.showsAlbums, false)
        compare(menu.opacity, 0)
    }

    function test_leavingTheWindowClosesTheMenuAndComingBackReloads() {
        const p = makePicker({ "A": 1, "B": 1 }, 0, true, true)
        pickerHooks.setApplicationState(Qt.ApplicationInactive)
        tryCompare(p.picker, "showsAlbums", false)
        const revision = p.model.albumRevision
        pickerHooks.setApplicationState(Qt.ApplicationActive)
        tryVerify(() => p.model.albumRevision > revision)
    }

    function test_aDownloadDisablesEverythingUntilItEnds() {
        const p = makePicker({ "": 2 }, 1)
        tapCell(p, 1)
        tryCompare(p.model, "selectedCount", 1)
        verify(pickerHooks.holdDownloads())

        // The newest photo is the cloud one: a tap offers the download.
        tapCell(p, 0)
        const offer = findChild(p.picker, "downloadAlert")
        tryCompare(offer, "opened", true)
        mouseClick(findChild(offer.contentItem, "alertAction0"))
        tryCompare(p.model, "isDownloading", true)
        const overlay = findChild(p.picker, "downloadOverlay")
        tryCompare(overlay, "visible", true)
        verify(!findChild(p.navigation, "photoPicker.albumMenu").enabled)
        verify(!findChild(p.navigation, "deselectAll").enabled)
        verify(!findChild(p.navigation, "continueButton").enabled)
        p.model.toggle(p.model.selected[0])
        compare(p.model.selectedCount, 1)

        // A copy that breaks off: no stuck overlay, the error alert.
        pickerHooks.releaseDownloads()
        tryCompare(p.model, "isDownloading", false, 10000)
        tryCompare(overlay, "visible", false)
        const failed = findChild(p.picker, "failedAlert")
        tryCompare(failed, "opened", true)
        compare(failed.title, "Error")
        keyClick(Qt.Key_Escape)
        tryCompare(p.model.notice, "kind", PickerNoticeKind.None)
        verify(findChild(p.navigation, "deselectAll").enabled)
    }

    function test_aFinishedDownloadSaysSoAndReloadsThumbnails() {
        const p = makePicker({ "": 1 }, 1)
        const revision = p.model.thumbnailRevision
        tapCell(p, 0)
        const offer = findChild(p.picker, "downloadAlert")
        tryCompare(offer, "opened", true)
        mouseClick(findChild(offer.contentItem, "alertAction0"))
        const done = findChild(p.picker, "downloadedAlert")
        tryCompare(done, "opened", true, 10000)
        compare(done.message, "Download finished, you can use the photo now")
        compare(p.model.thumbnailRevision, revision + 1)
        mouseClick(findChild(done.contentItem, "alertAction0"))
        tryCompare(p.model.notice, "kind", PickerNoticeKind.None)
    }

    function test_keysMoveSelectAndContinue() {
        const p = makePicker({ "": 7 })
        const grid = findChild(p.picker, "photoGrid")
        grid.forceActiveFocus()
        grid.currentIndex = 0
        keyClick(Qt.Key_Right)
        keyClick(Qt.Key_Down)
        compare(grid.currentIndex, 4)
        keyClick(Qt.Key_Space)
        tryCompare(p.model, "selectedCount", 1)
        compare(p.model.selected[0], grid.currentItem.photo)
        // Return continues to the compression screen with the selection.
        keyClick(Qt.Key_Return)
        verify(p.picker.compression !== null)
        compare(p.picker.compression.count, 1)
    }

    function test_cellsAskForSizesOnlyWhileShown() {
        const p = makePicker({ "": 2 })
        tryVerify(() => p.model.sizeOf(p.model.assets.count > 0 ? cell(p, 0).identifier : "") !== undefined)
        compare(cell(p, 0).Accessible.selected, false)
        tapCell(p, 0)
        tryVerify(() => cell(p, 0).Accessible.selected)
    }

    function selectedRows(p) {
        const rows = []
        for (const photo of p.model.selected) {
            for (let row = 0; row < p.model.assets.count; ++row)
                if (cell(p, row).photo === photo)
                    rows.push(row)
        }
        return rows
    }

    function test_tabLandsOnACellAndAnAlbumSwitchStartsAgain() {
        const p = makePicker({ "Trip": 2, "Home": 3 })
        const grid = findChild(p.picker, "photoGrid")
        grid.currentIndex = -1
        findChild(p.navigation, "pickerClose").forceActiveFocus()
        for (let i = 0; i < 8 && !grid.activeFocus; ++i)
            keyClick(Qt.Key_Tab)
        verify(grid.activeFocus, "Tab reaches the grid")
        compare(grid.currentIndex, 0)
        verify(findChild(cell(p, 0), "cellFocus").visible, "the current cell shows its ring")
        keyClick(Qt.Key_Space)
        tryCompare(p.model, "selectedCount", 1)
        keyClick(Qt.Key_Right)
        keyClick(Qt.Key_Right)
        compare(grid.currentIndex, 2)

        mouseClick(findChild(p.navigation, "photoPicker.albumMenu"))
        const menu = findChild(p.picker, "albumMenu")
        tryCompare(menu, "opacity", 1)
        mouseClick(findChild(menu, "albumRow3"))
        compare(p.model.selectedAlbumTitle, "Trip")
        compare(grid.currentIndex, 0)
    }

    function test_mouseSelectsRangesAllAndByDragging() {
        const p = makePicker({ "": 7 })
        mouseClick(cell(p, 1))
        tryCompare(p.model, "selectedCount", 1)
        mouseClick(cell(p, 4), 10, 10, Qt.LeftButton, Qt.ShiftModifier)
        compare(selectedRows(p), [1, 2, 3, 4])
        mouseClick(cell(p, 2), 10, 10, Qt.LeftButton, Qt.ControlModifier)
        tryCompare(p.model, "selectedCount", 3)
        compare(selectedRows(p), [1, 3, 4])
        // Ctrl+A adds the rest in grid order after what was chosen first.
        const grid = findChild(p.picker, "photoGrid")
        grid.forceActiveFocus()
        keySequence(StandardKey.SelectAll)
        compare(selectedRows(p), [1, 3, 4, 0, 2, 5, 6])

        p.model.deselectAll()
        const from = cell(p, 0)
        const to = cell(p, 5)
        const start = from.mapToItem(grid, 10, 10)
        const end = to.mapToItem(grid, 10, 10)
        mousePress(grid, start.x, start.y)
        for (let step = 1; step <= 10; ++step)
            mouseMove(grid, start.x + (end.x - start.x) * step / 10, start.y + (end.y - start.y) * step / 10)
        mouseRelease(grid, end.x, end.y)
        compare(selectedRows(p), [0, 1, 2, 3, 4, 5])
        verify(p.picker.canContinue)
    }
}
