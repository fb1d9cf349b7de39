// PhotoThumbnail and PhotoStrip over real library photos.

#include "support/CompressionModelFixture.h"
#include "screens/compression/ScreenHarness.h"

#include "components/PhotoThumbnailImage.h"

#include <QtQml/qqmlextensionplugin.h>

// Shows PhotoThumbnail and PhotoStrip in windows built from inline QML and inspects the live items
// from C++. The fixture writes three JPEGs, opens them as a library and keeps their assets; a test
// hands the assets to its window as properties and finds items by objectName. Pictures and byte
// counts arrive later, so the checks on them first wait for a condition to hold. The import macro
// names the statically linked plugin so the linker keeps its registration; it must stay outside
// the anonymous namespace, or it would declare a different symbol.
Q_IMPORT_QML_PLUGIN(PelorinPlugin)

namespace {

class PhotoCellsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // One landscape, one portrait and one square photo, so the side that limits an aspect fit
        // differs: in a 360-pixel box a.jpg becomes 360 × 270 and b.jpg 270 × 360.
        TestPhotoLibrary::writeLargeJpeg(library.pathInRoot(QStringLiteral("a.jpg")), {640, 480});
        TestPhotoLibrary::writeLargeJpeg(library.pathInRoot(QStringLiteral("b.jpg")), {300, 400});
        TestPhotoLibrary::writeLargeJpeg(library.pathInRoot(QStringLiteral("c.jpg")), {200, 200});
        library.open();
        assets = library.assetsByName();
        // A fatal failure in SetUp keeps the test body from running, which matters because the
        // tests index assets[0] to assets[2] unchecked.
        ASSERT_EQ(assets.size(), 3);
    }

    // Members are destroyed in reverse order: the harness goes first, while the assets its QML
    // refers to by raw pointer still exist, and the library goes last.
    TestPhotoLibrary library;
    QList<PHPhotoAssetPtr> assets;
    ScreenHarness harness;
};

TEST_F(PhotoCellsTest, ReusingAThumbnailClearsTheOldPictureAndSizeBeforeTheNewOnesArrive)
{
    auto *window = harness.show(R"(
        Window {
            property var photo
            PhotoThumbnail { objectName: "cell"; width: 120; height: 120; asset: photo }
        })", {{QStringLiteral("photo"), QVariant::fromValue<QObject *>(assets[0].get())}});
    ASSERT_TRUE(window);
    auto *cell = harness.find("cell");
    auto *picture = harness.find<PhotoThumbnailImage>("picture");
    ASSERT_TRUE(cell && picture);
    // Both conditions are awaited together because the checks below need the picture as well as
    // the byte count. The count is compared with the file on disk, not with the decoded pixels.
    ASSERT_TRUE(ScreenHarness::waitFor([&] { return picture->hasImage() && picture->bytes().has_value(); }));
    EXPECT_EQ(*picture->bytes(), QFileInfo(library.pathInRoot(QStringLiteral("a.jpg"))).size());
    // Asked at three times the cell's size, aspect fit: 360 wide for a 4:3 photo.
    EXPECT_EQ(picture->image().width(), 360);

    // The binding passes the new asset to the cell during setProperty. The next two checks run
    // before any wait, so they see the state between the photos; waiting first would let the new
    // picture hide a stale one.
    window->setProperty("photo", QVariant::fromValue<QObject *>(assets[1].get()));
    EXPECT_FALSE(picture->hasImage());
    EXPECT_FALSE(picture->bytes().has_value());
    ASSERT_TRUE(ScreenHarness::waitFor([&] { return picture->hasImage() && picture->bytes().has_value(); }));
    EXPECT_EQ(*picture->bytes(), QFileInfo(library.pathInRoot(QStringLiteral("b.jpg"))).size());
    // The 300 × 400 photo is limited by its height, so that is the side that reaches 360. A
    // leftover a.jpg would be only 270 high.
    EXPECT_EQ(picture->image().height(), 360);
}

TEST_F(PhotoCellsTest, ProvidedSizeDecidesTheBadgeAndTheSpokenLabel)
{
    // The accessible name lives on an attached object, which property() on the cell doesn't reach,
    // so the QML function label() reads it for the test. The property known starts undefined,
    // which means something other than 0 here.
    auto *window = harness.show(R"(
        Window {
            property var photo
            property var known: undefined
            property bool chosen: false
            PhotoThumbnail {
                id: cell; objectName: "cell"; width: 120; height: 120; asset: photo; selected: chosen
                sizeSource: PhotoThumbnail.SizeSource.Provided; providedSize: known
            }
            function label() { return cell.Accessible.name }
        })", {{QStringLiteral("photo"), QVariant::fromValue<QObject *>(assets[0].get())}});
    ASSERT_TRUE(window);
    auto *cell = harness.find("cell");
    auto *size = harness.find("sizeBadge");
    auto *globe = harness.find("globeBadge");
    auto *check = harness.find("selectionCheck");
    ASSERT_TRUE(cell && size && globe && check);
    EXPECT_EQ(cell->property("sizeKnown").toBool(), false);
    EXPECT_FALSE(size->isVisible());
    EXPECT_FALSE(globe->isVisible());
    EXPECT_FALSE(check->isVisible());
    // Calls the QML function afresh each time, so it returns the label of the moment. An untyped
    // QML function returns a QVariant, and the return argument must have that type for the call to
    // succeed.
    auto label = [&] {
        QVariant text;
        QMetaObject::invokeMethod(window, "label", Q_RETURN_ARG(QVariant, text));
        return text.toString();
    };
    EXPECT_EQ(label(), QStringLiteral("Loading"));

    // Zero is a size that was provided, yet it brings up the globe instead of a size text. Only
    // undefined counts as still loading.
    window->setProperty("known", 0);
    EXPECT_TRUE(globe->isVisible());
    EXPECT_FALSE(size->isVisible());

    // Units are decimal: 2,400,000 / 1,000,000 gives 2.4 MB. The cell is selected in the same
    // step, and the label checked below stays the bare size.
    window->setProperty("known", 2'400'000);
    window->setProperty("chosen", true);
    EXPECT_FALSE(globe->isVisible());
    EXPECT_TRUE(size->isVisible());
    EXPECT_EQ(size->property("text").toString(), QStringLiteral("2.4 MB"));
    EXPECT_TRUE(check->isVisible());
    EXPECT_EQ(label(), QStringLiteral("2.4 MB"));
    // The provided size wins: the asset is never asked.
    EXPECT_FALSE(harness.find<PhotoThumbnailImage>("picture")->bytes().has_value());
}

TEST_F(PhotoCellsTest, StripCellsFollowTheWidth)
{
    struct Case { int width; double cell; };
    // The expected sides are the width divided by a column count, less one point: 390 / 3 − 1 =
    // 129, 768 / 4 − 1 = 191 and 1024 / 5 − 1 = 203.8. The 430 case keeps three columns and a
    // fractional side.
    for (const Case c : {Case{390, 129.0}, Case{430, 430.0 / 3 - 1}, Case{768, 191.0}, Case{1024, 203.8}}) {
        auto *window = harness.show(R"(
            Window {
                property var photos
                property int lastTap: -1
                PhotoStrip { objectName: "strip"; width: parent.width; assets: photos
                             tapAction: function(index) { lastTap = index } }
            })", {{QStringLiteral("photos"), QVariant::fromValue(QList<QObject *>{assets[0].get(), assets[1].get(), assets[2].get()})}},
            QSize(c.width, 300));
        ASSERT_TRUE(window);
        auto *strip = harness.find("strip");
        ASSERT_TRUE(strip);
        // The strip takes its width from its parent, so the cell side is read only once that width
        // has settled.
        ASSERT_TRUE(ScreenHarness::waitFor([&] { return strip->width() == c.width; }));
        EXPECT_NEAR(strip->property("cellSide").toDouble(), c.cell, 1e-9) << c.width;
        EXPECT_EQ(strip->height(), 130);
        auto *cell = harness.find("stripCell2");
        ASSERT_TRUE(cell);
        EXPECT_NEAR(cell->width(), c.cell, 1e-9);
        EXPECT_EQ(cell->property("sizeSource").toInt(), 1);   // the asset is asked for its size
        // Cells taller than the strip are cut at the top and bottom; the size stays in sight.
        auto *badge = cell->findChild<QQuickItem *>(QStringLiteral("sizeBadge"));
        ASSERT_TRUE(badge);
        ASSERT_TRUE(ScreenHarness::waitFor([&] { return badge->isVisible(); })) << c.width;
        // The badge is measured in the strip's coordinates, since being inside its own cell
        // doesn't prove it is in sight. Its bottom must lie 4 points above the strip's edge, at
        // 126 of 130, with half a point of tolerance.
        const QRectF shown = badge->mapRectToItem(strip, QRectF(0, 0, badge->width(), badge->height()));
        EXPECT_GE(shown.top(), 0) << c.width;
        EXPECT_LE(shown.bottom(), strip->height() - 4 + 0.5) << c.width;
    }
}

// A strip laid out after it was made (its window sized afterwards) makes only the cells near
// the view, each asking for its picture at its final size: at no width every cell fitted and
// decoded its photo, and a cell sized with the phone's column count asked for 1021 pixels.
TEST_F(PhotoCellsTest, StripMadeBeforeItsWidthDecodesOnlyCellsNearTheViewAtTheirSize)
{
    // Sixty entries repeat the three assets in turn, so cell 0 shows a.jpg and far more cells
    // exist than fit the view.
    QList<QObject *> many;
    for (int i = 0; i < 60; ++i)
        many.append(assets[i % 3].get());
    auto *window = harness.show(R"(
        Window {
            property var photos
            PhotoStrip { objectName: "strip"; width: parent.width; assets: photos }
        })", {{QStringLiteral("photos"), QVariant::fromValue(many)}}, QSize(1024, 300));
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto *cell0 = harness.find("stripCell0");
    ASSERT_TRUE(cell0);
    auto *first = cell0->findChild<PhotoThumbnailImage *>(QStringLiteral("picture"));
    ASSERT_TRUE(first);
    ASSERT_TRUE(ScreenHarness::waitFor([&] { return first->hasImage(); }));
    // 3 × 203.8 points, aspect fit: 612 wide for the 640 × 480 photo.
    EXPECT_EQ(first->image().width(), 612);
    auto *list = harness.find("stripList");
    ASSERT_TRUE(list);
    int cells = 0;
    // The list's content item can hold children that aren't cells; those with an index property
    // are counted. At 1024 points five cells fill the view, and the upper bound of ten leaves room
    // for a few beyond its edge but not for all sixty.
    for (QQuickItem *cell : list->property("contentItem").value<QQuickItem *>()->childItems())
        cells += cell->property("index").isValid() ? 1 : 0;
    EXPECT_GE(cells, 5);
    EXPECT_LE(cells, 10);
}

TEST_F(PhotoCellsTest, StripTapPassesTheIndex)
{
    auto *window = harness.show(R"(
        Window {
            property var photos
            property int lastTap: -1
            PhotoStrip { objectName: "strip"; width: 390; assets: photos
                         tapAction: function(index) { lastTap = index } }
        })", {{QStringLiteral("photos"), QVariant::fromValue(QList<QObject *>{assets[0].get(), assets[1].get(), assets[2].get()})}},
        QSize(390, 300));
    ASSERT_TRUE(window);
    // The click is sent to the window itself, so the window has to be exposed first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto *cell = harness.find("stripCell1");
    ASSERT_TRUE(cell);
    // mouseClick takes window coordinates, hence the mapping from the cell's own centre to the
    // scene.
    const QPointF centre = cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    // lastTap starts at -1, so reaching 1 proves both that the tap arrived and that it carried the
    // index of the cell clicked.
    ASSERT_TRUE(ScreenHarness::waitFor([&] { return window->property("lastTap").toInt() == 1; }, 2000));
}

} // namespace
