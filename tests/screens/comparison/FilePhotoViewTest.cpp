// Photos shown from files: the request rule on real decodes, bad files, and results that
// arrive after their item is gone.

#include "platform/imaging/WorkThreads.h"
#include "screens/comparison/FilePhotoView.h"
#include "screens/comparison/ImageFileInfoPair.h"
#include "screens/comparison/PhotoFiles.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Puts real image files through FilePhotoView and ImageFileInfoPair and checks what each holds
// before, during and after the background work. The fixture gives every test a folder of files and
// a window, and view() builds an item inside that window. Results reach the items through the
// event loop, so a test either polls with the QTRY macros, which keep the loop turning, or drains
// the work threads and then processes events. decodesStarted() is a static count shared by the
// whole process, so it is compared with an earlier reading and not with a fixed number.
class FilePhotoViewTest : public ::testing::Test
{
protected:
    PhotoFiles files;
    // Hidden unless a test shows it; only the texture test needs it on screen.
    QQuickWindow window;

    std::unique_ptr<FilePhotoView> view(const QUrl &url, int cap)
    {
        auto item = std::make_unique<FilePhotoView>();
        // QQuickItem declares classBegin() and componentComplete() protected, so they are called
        // through the interface, where they are public. Setting the properties between the two
        // calls is what the QML engine does: the item gets its address, cap and size before it is
        // told that it is complete.
        auto *status = static_cast<QQmlParserStatus *>(item.get());
        status->classBegin();
        item->setUrl(url);
        item->setMaxPixelSize(cap);
        // This sets the visual parent only. The unique_ptr remains the owner, so a test can
        // destroy the item while the window lives on.
        item->setParentItem(window.contentItem());
        item->setSize(QSizeF(300, 200));
        status->componentComplete();
        return item;
    }
    static void waitForDecodes()
    {
        // The pool is drained first, because a result can only be waiting in the event queue once
        // its worker has delivered it. The second pass gives a turn to whatever the first one
        // queued.
        imaging::workThreads()->waitForDone();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

TEST_F(FilePhotoViewTest, SharperCapKeepsThePictureUntilTheNewOneArrivesAndSmallerLoadsNothing)
{
    const QUrl photo = files.jpeg(QStringLiteral("big.jpg"), {4800, 3600});
    auto item = view(photo, 1200);
    QTRY_VERIFY_WITH_TIMEOUT(item->hasImage(), 10000);
    // The longer side meets the cap and the other follows: 4800 × 3600 at 1200 is a quarter, 1200
    // × 900. At 4096 the height becomes 4096 × 3 / 4 = 3072.
    EXPECT_EQ(item->imagePixelSize(), QSize(1200, 900));

    item->setMaxPixelSize(4096);
    EXPECT_TRUE(item->loading());
    EXPECT_TRUE(item->hasImage());                      // the 1200 picture stays meanwhile
    EXPECT_EQ(item->imagePixelSize(), QSize(1200, 900));
    // The wait is on the loaded cap, since hasImage() is true all along and would end it at once.
    QTRY_COMPARE_WITH_TIMEOUT(item->loadedMaxPixelSize(), 4096, 10000);
    EXPECT_EQ(item->imagePixelSize(), QSize(4096, 3072));

    const int decodes = FilePhotoView::decodesStarted();
    item->setMaxPixelSize(1200);                        // zoomed out: the sharper one stays
    EXPECT_FALSE(item->loading());
    EXPECT_EQ(FilePhotoView::decodesStarted(), decodes);
    EXPECT_EQ(item->imagePixelSize(), QSize(4096, 3072));
}

TEST_F(FilePhotoViewTest, AnotherFileClearsThePictureFirst)
{
    auto item = view(files.jpeg(QStringLiteral("a.jpg"), {640, 480}), 1200);
    QTRY_VERIFY_WITH_TIMEOUT(item->hasImage(), 10000);
    item->setUrl(files.jpeg(QStringLiteral("b.jpg"), {300, 600}));
    // Unlike a sharper cap, a new address must not leave the old picture up, or it would pass for
    // the new file.
    EXPECT_FALSE(item->hasImage());
    QTRY_COMPARE_WITH_TIMEOUT(item->imagePixelSize(), QSize(300, 600), 10000);
}

TEST_F(FilePhotoViewTest, BadFilesStayBlank)
{
    const QString hugeHeader = QStringLiteral(PELORIN_FUZZ_CORPUS "/huge-header.jpg");
    const QString truncated = QStringLiteral(PELORIN_FUZZ_CORPUS "/truncated.jpg");
    for (const QUrl &url : {files.text(QStringLiteral("notes.jpg")), QUrl::fromLocalFile(files.dir.filePath(QStringLiteral("gone.jpg"))),
                            files.copyOf(hugeHeader, QStringLiteral("huge.jpg"))}) {
        auto item = view(url, 4096);
        QTRY_VERIFY_WITH_TIMEOUT(!item->loading(), 10000);
        EXPECT_FALSE(item->hasImage()) << url.toString().toStdString();
        // A failed load still records the cap it was tried at, which tells a blank item that has
        // settled from one that has not been tried.
        EXPECT_EQ(item->loadedMaxPixelSize(), 4096);
    }
    // A truncated JPEG shows what could be decoded, or nothing; either way the item settles.
    auto item = view(files.copyOf(truncated, QStringLiteral("cut.jpg")), 1200);
    QTRY_VERIFY_WITH_TIMEOUT(!item->loading(), 10000);
}

TEST_F(FilePhotoViewTest, ResultsForAGoneItemAreDropped)
{
    const QUrl photo = files.jpeg(QStringLiteral("big.jpg"), {4000, 3000});
    for (int i = 0; i < 4; ++i) {
        auto item = view(photo, 4096);
        // Proves that the request is still outstanding, so that the reset below really destroys an
        // item in the middle of its load.
        ASSERT_TRUE(item->loading());
        item.reset();                                  // closed while decoding
    }
    waitForDecodes();                                  // the decodes finish into nothing
    SUCCEED();
}

TEST_F(FilePhotoViewTest, TakenOutOfItsWindowItDecodesAgainOnlyWhenPutBack)
{
    window.resize(300, 200);
    window.show();
    auto item = view(files.jpeg(QStringLiteral("shown.jpg"), {640, 480}), 1200);
    QTRY_VERIFY_WITH_TIMEOUT(item->hasImage(), 10000);
    // Rendering needs a shown window with a size, hence the resize and show above.
    window.grabWindow();                               // the picture becomes a texture
    const int decodes = FilePhotoView::decodesStarted();

    item->setParentItem(nullptr);                      // its screen closes: the texture goes
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(item->hasImage());
    EXPECT_FALSE(item->loading());
    EXPECT_EQ(FilePhotoView::decodesStarted(), decodes);

    item->setParentItem(window.contentItem());         // shown again: the picture comes back
    QTRY_VERIFY_WITH_TIMEOUT(item->hasImage(), 10000);
    // Exactly one more decode: none while the item was out of the window, and a single one for its
    // return.
    EXPECT_EQ(FilePhotoView::decodesStarted(), decodes + 1);
}

TEST(ImageFileInfoPair, ReadsBothAndLeavesAnUnreadableOneUndefined)
{
    PhotoFiles files;
    const QUrl original = files.jpeg(QStringLiteral("o.jpg"), {400, 300}, 92, 4'200'000, 6);
    ImageFileInfoPair pair;
    pair.setOriginalUrl(original);
    pair.setOutputUrl(files.text(QStringLiteral("c.jpg")));
    // The spy is connected before load(), so the signal cannot slip past it.
    QSignalSpy finished(&pair, &ImageFileInfoPair::finishedChanged);
    pair.load();
    ASSERT_TRUE(finished.wait(10000));
    const auto info = pair.original().value<ImageFileInfo>();
    EXPECT_EQ(info.bytes, 4'200'000);
    EXPECT_EQ(info.pixelSize, QSizeF(300, 400));       // orientation 6 turns it
    EXPECT_FALSE(pair.compressed().isValid());
}

TEST(ImageFileInfoPair, DestroyedWhileReadingIsLeftAlone)
{
    PhotoFiles files;
    const QUrl photo = files.jpeg(QStringLiteral("o.jpg"), {400, 300});
    // Each pair dies at the end of its round, with its two reads possibly still running. Getting
    // through the drain below without a crash is the whole check.
    for (int i = 0; i < 8; ++i) {
        auto pair = std::make_unique<ImageFileInfoPair>();
        pair->setOriginalUrl(photo);
        pair->setOutputUrl(photo);
        pair->load();
    }
    imaging::workThreads()->waitForDone();
    QCoreApplication::processEvents();
    SUCCEED();
}

} // namespace
