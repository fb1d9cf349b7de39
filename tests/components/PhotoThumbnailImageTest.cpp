// A cell's picture request follows the cell: left behind when the cell shows another photo, is
// asked at another size or goes away, it is cancelled before it is decoded, and its picture
// never lands on the cell.

#include "components/PhotoThumbnailImage.h"
#include "core/assets/PHPhotoAsset.h"
#include "platform/imaging/WorkThreads.h"
#include "platform/photolibrary/ImageManager.h"
#include "support/BackgroundWork.h"
#include "support/LibraryFixture.h"

#include <QFileInfo>
#include <mutex>

namespace {

class PhotoThumbnailImageTest : public LibraryFixture
{
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        writeImage(root() + QStringLiteral("/red.jpg"), QSize(400, 300), {}, Qt::red);
        writeImage(root() + QStringLiteral("/green.jpg"), QSize(400, 300), {}, Qt::green);
        writeImage(root() + QStringLiteral("/blue.jpg"), QSize(400, 300), {}, Qt::blue);
        library = makeLibrary();
        ImageManager::setRequestObserver([this](const ImageRequestReport &report) {
            std::lock_guard lock(mutex);
            reports.append(report);
        });
    }
    void TearDown() override { ImageManager::setRequestObserver({}); }

    std::shared_ptr<PHPhotoAsset> photo(const QString &name)
    {
        return std::make_shared<PHPhotoAsset>(assetNamed(*library, name));
    }

    std::shared_ptr<PhotoLibrary> library;
    std::mutex mutex;
    QList<ImageRequestReport> reports;
};

TEST_F(PhotoThumbnailImageTest, RequestsLeftBehindAreCancelledUnreadAndNeverShown)
{
    const auto red = photo(QStringLiteral("red.jpg"));
    const auto green = photo(QStringLiteral("green.jpg"));
    const auto blue = photo(QStringLiteral("blue.jpg"));
    PhotoThumbnailImage cell;
    cell.setSize(QSizeF(40, 40));
    {
        // Every work thread busy, as in a fling: the requests wait in the queue.
        HeldPool held(imaging::workThreads());
        cell.setRequestSize(QSize(100, 100));
        cell.setAsset(red.get());
        cell.setAsset(green.get());            // reused for another photo
        cell.setRequestSize(QSize(200, 200));  // asked again, bigger
        auto gone = std::make_unique<PhotoThumbnailImage>();
        gone->setSize(QSizeF(50, 50));         // asks for 150 × 150
        gone->setAsset(blue.get());
        gone.reset();                          // scrolled out of the grid's buffer
    }
    ASSERT_TRUE(settleBackgroundWork({imaging::workThreads()}));

    EXPECT_EQ(cell.deliveries(), 1);
    ASSERT_TRUE(cell.hasImage());
    EXPECT_EQ(cell.image().size(), QSize(200, 150));
    const QColor middle = cell.image().pixelColor(100, 75);
    EXPECT_TRUE(middle.green() > 200 && middle.red() < 60 && middle.blue() < 60) << middle.name().toStdString();

    std::lock_guard lock(mutex);
    QList<int> cancelledWidths;
    QStringList decoded;
    for (const ImageRequestReport &report : std::as_const(reports)) {
        if (report.answer == ImageRequestReport::Answer::Cancelled)
            cancelledWidths.append(report.target.width());
        else
            decoded.append(QStringLiteral("%1 at %2").arg(QFileInfo(report.path).fileName()).arg(report.target.width()));
    }
    std::sort(cancelledWidths.begin(), cancelledWidths.end());
    EXPECT_EQ(cancelledWidths, QList<int>({100, 100, 150}));   // red, green at 100, blue
    EXPECT_EQ(decoded.join(QStringLiteral("; ")).toStdString(), "green.jpg at 200");
}

// A view still finding its width lays its cells out small first: a cell that grows asks again
// for a picture of its new size; one that shrinks keeps the picture it has.
TEST_F(PhotoThumbnailImageTest, CellThatGrowsAsksForABiggerPictureAndOneThatShrinksKeepsIts)
{
    const auto red = photo(QStringLiteral("red.jpg"));
    PhotoThumbnailImage cell;
    cell.setSize(QSizeF(10, 10));    // asks for 30 × 30
    cell.setAsset(red.get());
    ASSERT_TRUE(settleBackgroundWork({imaging::workThreads()}));
    ASSERT_TRUE(cell.hasImage());
    EXPECT_EQ(cell.image().width(), 30);
    cell.setSize(QSizeF(100, 100));  // asks for 300 × 300
    ASSERT_TRUE(settleBackgroundWork({imaging::workThreads()}));
    cell.setSize(QSizeF(50, 50));
    ASSERT_TRUE(settleBackgroundWork({imaging::workThreads()}));

    EXPECT_EQ(cell.image().width(), 300);
    std::lock_guard lock(mutex);
    QList<int> askedWidths;
    for (const ImageRequestReport &report : std::as_const(reports))
        askedWidths.append(report.target.width());
    EXPECT_EQ(askedWidths, QList<int>({30, 300}));
}

} // namespace
