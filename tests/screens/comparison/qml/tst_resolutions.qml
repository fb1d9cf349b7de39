import QtQuick
import QtTest
import Pelorin

TestCase {
    id: testCase
    name: "ResolutionInformationView"
    when: windowShown
    visible: true
    width: 430
    height: 932

    Component {
        id: listComponent
        ResolutionInformationView { width: 430; height: 900 }
    }

    function test_rowsInOrderWithTheirSizes() {
        const assets = photos.libraryPhotos([[4000, 3000], [300, 400]])
        const list = createTemporaryObject(listComponent, testCase, { assets: assets, percentage: 0.7 })
        compare(list.count, 2)
        compare(list.navigationTitle, "Resolution Information")
        list.forceLayout()
        const first = list.itemAtIndex(0)
        const second = list.itemAtIndex(1)
        compare(findChild(first, "oldResolution").text, "Old Resolution: 4000x3000")
        compare(findChild(first, "newResolution").text, "New Resolution: 2800x2100")
        compare(findChild(second, "oldResolution").text, "Old Resolution: 300x400")
        compare(findChild(second, "newResolution").text, "New Resolution: 210x280")
        compare(first.height, 90)
        // The thumbnails arrive from the library and fill their 75 × 74 frames.
        tryVerify(() => findChild(first, "thumbnail").hasImage, 5000)
        tryVerify(() => findChild(second, "thumbnail").hasImage, 5000)
        compare(findChild(first, "thumbnail").width, 75)
    }
}
