// Files dropped on the home screen, as a file manager drops them: Qt's drag and drop events
// delivered to the real (offscreen) window.

#include "components/WindowTitle.h"
#include "screens/compression/ScreenHarness.h"
#include "support/CompressionModelFixture.h"

#include <QDropEvent>
#include <QMimeData>

namespace {

// Drags `urls` over the middle of the window and drops them there; answers whether the window
// took the drag when it entered.
bool dropOn(QQuickWindow *window, const QList<QUrl> &urls)
{
    QMimeData data;
    data.setUrls(urls);
    const QPoint middle(window->width() / 2, window->height() / 2);
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    QDragMoveEvent move(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    if (!move.isAccepted()) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(window, &leave);
        return false;
    }
    QDropEvent drop(QPointF(middle), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
    return true;
}

class PhotoDrop : public ::testing::Test
{
protected:
    // The screen in a window, and the cover its compression screen opens in.
    QObject *show(const QByteArray &screen, const char *coverName)
    {
        window = harness.show("AppWindow { " + screen + " { anchors.fill: parent } }");
        if (!window || !QTest::qWaitForWindowExposed(window))
            return nullptr;
        return harness.find<QObject>(coverName);
    }
    static bool opens(QObject *cover)
    {
        return QTest::qWaitFor([cover] { return cover->property("opened").toBool(); }, 10000);
    }

    TestPhotoLibrary library;
    QString a = library.folder.filePath(QStringLiteral("a.jpg"));
    ScreenHarness harness;
    QQuickWindow *window = nullptr;
};

TEST_F(PhotoDrop, TwoFilesDroppedOnTheHomeScreenOpenTheCompressionScreenOverThem)
{
    const QString b = library.folder.filePath(QStringLiteral("b.png"));
    TestPhotoLibrary::writeLargeJpeg(a);
    TestPhotoLibrary::writeUnshrinkablePhoto(b);
    QObject *cover = show("HomeView", "openedCompressionCover");
    ASSERT_TRUE(cover);

    // A link from a browser is no photo file: the drag is refused and nothing opens.
    EXPECT_FALSE(dropOn(window, {QUrl(QStringLiteral("https://example.org/photo.jpg"))}));
    QTest::qWait(200);
    EXPECT_FALSE(cover->property("visible").toBool());

    ASSERT_TRUE(dropOn(window, {QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)}));
    EXPECT_TRUE(opens(cover));
    EXPECT_EQ(WindowTitle::shared()->title(), QStringLiteral("Pelorin — Compress 2 Photos"));
    auto *heading = harness.find<QQuickItem>("title");
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->property("text").toString(), QStringLiteral("Compress 2 Photos"));
}

// In the picker the dropped files are compressed as if they had been picked, on its own
// compression screen.
TEST_F(PhotoDrop, FilesDroppedOnThePickerOpenItsCompressionScreen)
{
    TestPhotoLibrary::writeLargeJpeg(a);
    QObject *cover = show("PhotoPickerView", "compressionCover");
    ASSERT_TRUE(cover);

    ASSERT_TRUE(dropOn(window, {QUrl::fromLocalFile(a)}));
    EXPECT_TRUE(opens(cover));
    EXPECT_EQ(WindowTitle::shared()->title(), QStringLiteral("Pelorin — Compress 1 Photos"));
}

} // namespace
