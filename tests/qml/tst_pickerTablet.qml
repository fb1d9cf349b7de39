import QtQuick
import QtTest
import Pelorin

// On a tablet the grid has 4 columns upright and 5 on its side.
TestCase {
    id: testCase
    name: "PickerOnATablet"
    when: windowShown
    visible: true
    width: 1024
    height: 1366

    Component {
        id: pickerComponent
        PhotoPickerView {}
    }

    function init() {
        pickerHooks.reset()
    }

    function test_turningTheTabletChangesTheColumns() {
        const model = pickerHooks.makeModel({ "": 12 }, 0, true)
        const picker = createTemporaryObject(pickerComponent, testCase, { model: model, width: 1024, height: 1322 })
        tryCompare(model, "hasLoadedLibrary", true)
        const grid = findChild(picker, "photoGrid")
        compare(grid.columns, 4)
        compare(grid.side, 1024 / 4 - 1)
        picker.width = 1366
        picker.height = 980
        compare(grid.columns, 5)
        compare(grid.side, 1366 / 5 - 1)
    }

    function test_thePanelIsAtMost360Wide() {
        const model = pickerHooks.makeModel({ "A": 1, "B": 1 }, 0, true)
        const picker = createTemporaryObject(pickerComponent, testCase,
                                             { model: model, width: 1024, height: 1322, showsAlbums: true })
        tryCompare(model, "hasLoadedLibrary", true)
        const panel = findChild(picker, "photoPicker.albumDropdown")
        compare(panel.width, 360)
        // The two folders and the smart album of recent photos: three rows.
        compare(model.albums.length, 3)
        compare(panel.height, 272)
    }
}
