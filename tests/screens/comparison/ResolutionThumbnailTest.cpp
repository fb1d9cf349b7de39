// A row's picture request follows the row: left behind when the row shows another photo or
// goes away, it is cancelled before it is decoded.

#include "screens/comparison/ResolutionThumbnail.h"
#include "platform/imaging/WorkThreads.h"
#include "platform/photolibrary/ImageManager.h"
#include "support/BackgroundWork.h"
#include "support/LibraryFixture.h"

#include <QFileInfo>
#include <mutex>

namespace {

class ResolutionThumbnailTest : public LibraryFixture
{
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        for (const QString name : {QStringLiteral("red"), QStringLiteral("green"), QStringLiteral("blue")})
            writeImage(root() + QLatin1Char('/') + name + QStringLiteral(".jpg"), QSize(400, 300), {}, QColor(name));
        library = makeLibrary();
        ImageManager::setRequestObserver([this](const ImageRequestReport &report) {
            std::lock_guard lock(mutex);
            if (report.answer == ImageRequestReport::Answer::Cancelled)
                ++cancelled;   // before its file was looked up
            else
                decoded.append(QFileInfo(report.path).fileName());
        });
    }
    void TearDown() override { ImageManager::setRequestObserver({}); }

    std::shared_ptr<PHPhotoAsset> photo(const QString &name)
    {
        return std::make_shared<PHPhotoAsset>(assetNamed(*library, name));
    }

    std::shared_ptr<PhotoLibrary> library;
    std::mutex mutex;
    int cancelled = 0;
    QStringList decoded;
};

TEST_F(ResolutionThumbnailTest, RequestsLeftBehindAreCancelledBeforeTheyAreDecoded)
{
    const auto red = photo(QStringLiteral("red.jpg"));
    const auto green = photo(QStringLiteral("green.jpg"));
    const auto blue = photo(QStringLiteral("blue.jpg"));
    ResolutionThumbnail row;
    {
        // Every work thread busy: the requests wait in the queue.
        HeldPool held(imaging::workThreads());
        row.setPhoto(red.get());
        row.setPhoto(green.get());       // the row now shows another photo
        auto gone = std::make_unique<ResolutionThumbnail>();
        gone->setPhoto(blue.get());
        gone.reset();                    // the sheet closed
    }
    ASSERT_TRUE(settleBackgroundWork({imaging::workThreads()}));

    std::lock_guard lock(mutex);
    EXPECT_EQ(cancelled, 2);   // red and blue
    EXPECT_EQ(decoded.join(QStringLiteral("; ")).toStdString(), "green.jpg");
}

} // namespace
