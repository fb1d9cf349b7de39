// The zoom arithmetic shared by every picture of the comparison screens, and the slider's
// geometry built on it.

#include "screens/comparison/PhotoZoom.h"
#include "screens/comparison/PhotoZoomState.h"
#include "screens/comparison/SliderGeometry.h"
#include "platform/services/ReduceMotion.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A 400 × 300 picture fitted into a 400 × 300 view: at scale s the pan limit is 200(s−1), 150(s−1).
const QSizeF view(400, 300);
const QSizeF content(400, 300);

// One row of the table: the state before, the scale asked for, which may lie outside 1 to 6, and
// the state that must result.
struct ZoomCase {
    const char *name;
    PhotoZoom start;
    double to;
    PhotoZoom expected;
};

class ZoomTo : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomTo, ClampsScaleAndKeepsTheCentre)
{
    PhotoZoom zoom = GetParam().start;
    // With no anchor the zoom is about the view's centre, so the offset is multiplied by new scale
    // / old scale and then clamped. From 2 to 4 the offset (100, −50) doubles to (200, −100), well
    // inside the limit (600, 450).
    zoom.zoom(GetParam().to, content, view);
    EXPECT_DOUBLE_EQ(zoom.scale, GetParam().expected.scale);
    EXPECT_NEAR(zoom.offset.x(), GetParam().expected.offset.x(), 1e-9);
    EXPECT_NEAR(zoom.offset.y(), GetParam().expected.offset.y(), 1e-9);
}

// Two rows depend on the clamp. From 4 to 2, (600, 450) halves to (300, 225) and is cut to (200,
// 150). From 2 to 1.005, (100, 50) becomes about (50, 25) and is cut to (1, 0.75). The names
// become test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Table, ZoomTo, ::testing::Values(
    ZoomCase{"AboveSixGivesSix", {}, 10, {6, {}}},
    ZoomCase{"BelowOneGivesOneAndNoPanWhenTheContentFits", {2, {100, 50}}, 0.5, {1, {0, 0}}},
    ZoomCase{"OffsetFollowsTheScale", {2, {100, -50}}, 4, {4, {200, -100}}},
    ZoomCase{"OffsetClampedToTheNewLimit", {4, {600, 450}}, 2, {2, {200, 150}}},
    ZoomCase{"PinchBackTo1005", {2, {100, 50}}, 1.005, {1.005, {1, 0.75}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PhotoZoom, PinchBackToAlmostOneCountsAsFitted)
{
    // The two scales lie on either side of the threshold, so a pinch that ends a hair above 1 is
    // not treated as zoomed in.
    PhotoZoom zoom{1.005, {}};
    EXPECT_FALSE(zoom.isZoomedIn());
    zoom.scale = 1.011;
    EXPECT_TRUE(zoom.isZoomedIn());
}

TEST(PhotoZoom, ToggleAtTheCentreThenBack)
{
    PhotoZoom zoom;
    zoom.toggle(QPointF(200, 150), content, view);
    EXPECT_EQ(zoom, (PhotoZoom{3, {0, 0}}));
    // A toggle while zoomed in returns to scale 1 with no offset, wherever the tap lands.
    zoom.toggle(QPointF(10, 10), content, view);
    EXPECT_EQ(zoom, PhotoZoom());
}

TEST(PhotoZoom, ToggleOffCentreKeepsTheTappedPointAndClamps)
{
    PhotoZoom zoom;
    zoom.toggle(QPointF(250, 100), content, view);   // 50 right, 50 up of the centre
    // With d = (50, −50) from the centre, keeping the tapped point still at scale 3 takes an
    // offset of −(3 − 1)d = (−100, 100), inside the limit (400, 300).
    EXPECT_EQ(zoom, (PhotoZoom{3, {-100, 100}}));
    zoom = PhotoZoom();
    zoom.toggle(QPointF(0, 0), content, view);       // the corner: −2d is beyond L(3) = (400, 300)
    EXPECT_EQ(zoom, (PhotoZoom{3, {400, 300}}));
    zoom = PhotoZoom{1, {7, 8}};
    zoom.toggle(std::nullopt, content, view);        // no location: the offset stays
    EXPECT_EQ(zoom, (PhotoZoom{3, {7, 8}}));
}

TEST(PhotoZoom, ZoomAroundAPointKeepsItInPlace)
{
    PhotoZoom zoom{2, {40, -20}};
    const QPointF anchor(300, 60);
    // Relative to the centre, q is (100, −90), which at scale 2 covers the content point (30,
    // −35). At scale 3 the offset must be q − 3 × (30, −35) = (10, 15). That is within the pan
    // limit; a clamped offset would move the point.
    const QPointF q = anchor - QPointF(200, 150);
    const QPointF contentPoint = (q - zoom.offset) / zoom.scale;
    zoom.zoom(3, anchor, content, view);
    EXPECT_DOUBLE_EQ(zoom.scale, 3);
    const QPointF after = contentPoint * zoom.scale + zoom.offset;
    EXPECT_NEAR(after.x(), q.x(), 1e-9);
    EXPECT_NEAR(after.y(), q.y(), 1e-9);
}

TEST(PhotoZoom, ContentSizeFallsBackToTheViewWithoutAnImageSize)
{
    EXPECT_EQ(PhotoZoom::contentSize(std::nullopt, view), view);
    EXPECT_EQ(PhotoZoom::contentSize(QSizeF(0, 3000), view), view);
    // The height decides: 300 / 4000 = 0.075 is less than 400 / 3000, and 3000 × 0.075 = 225.
    EXPECT_EQ(PhotoZoom::contentSize(QSizeF(3000, 4000), view), QSizeF(225, 300));
    // A narrow picture may not pan sideways until it is wider than the view.
    EXPECT_EQ(PhotoZoom::panLimit(1.5, QSizeF(225, 300), view), QSizeF(0, 75));
}

TEST(PhotoZoomState, ResetSpringsBackAndStopsAtZero)
{
    // The setting is shared by the process, so it is set here to make sure that reset() animates.
    ReduceMotion::shared()->setEnabled(false);
    PhotoZoomState state;
    state.zoomTo(4, content, view);
    state.panTo(QPointF(300, 200), content, view);
    EXPECT_TRUE(state.zoomedIn());
    state.reset();
    EXPECT_TRUE(state.zoomedIn());   // a spring, not a jump
    QTRY_VERIFY_WITH_TIMEOUT(!state.zoomedIn(), 2000);
    // zoomedIn() turns false while the scale is still slightly above 1, so reaching the exact
    // resting value needs a wait of its own.
    QTRY_COMPARE_WITH_TIMEOUT(state.value(), PhotoZoom(), 2000);
}

TEST(PhotoZoomState, SpringEndsExactlyAndBarelyOvershoots)
{
    EXPECT_DOUBLE_EQ(PhotoZoomState::springProgress(0), 0);
    EXPECT_DOUBLE_EQ(PhotoZoomState::springProgress(1), 1);
    double highest = 0;
    for (int i = 0; i <= 100; ++i)
        highest = std::max(highest, PhotoZoomState::springProgress(i / 100.0));
    // The curve may pass its target by less than one percent at the sampled steps.
    EXPECT_LT(highest, 1.01);
}

// The slider's picture area: 400 × 300 holding a 400 × 300 picture.
struct Slider {
    // Declared before the geometry, which is given its address, so that it is destroyed after it.
    PhotoZoomState zoom;
    SliderGeometry geometry;
    Slider()
    {
        geometry.setAreaSize(view);
        geometry.setImageSize(QSizeF(4000, 3000));
        geometry.setZoom(&zoom);
    }
};

TEST(SliderGeometry, FittedEverywhereEveryDragMovesTheDivider)
{
    Slider s;
    EXPECT_DOUBLE_EQ(s.geometry.dividerX(), 200);
    EXPECT_TRUE(s.geometry.dragMovesDivider(5));
    EXPECT_TRUE(s.geometry.dragMovesDivider(395));
}

TEST(SliderGeometry, ZoomedInOnlyDragsNearTheDividerMoveIt)
{
    Slider s;
    s.zoom.zoomTo(2, view, view);
    // The divider stands at 200, so the reach lies somewhere between the 20 points that move it
    // and the 50 that pan.
    EXPECT_FALSE(s.geometry.dragMovesDivider(250));   // 50 points away: pans
    EXPECT_TRUE(s.geometry.dragMovesDivider(220));    // 20 points away: moves it
}

TEST(SliderGeometry, DividerStaysInsideThePannedPicture)
{
    Slider s;
    s.zoom.zoomTo(2, view, view);
    // The pan is made while the content still fills the view, where the limit at scale 2 is 200.
    // Changing the picture afterwards leaves the offset at 100, although the portrait one would
    // allow no sideways pan of its own.
    s.zoom.panTo(QPointF(100, 0), view, view);
    s.geometry.setImageSize(QSizeF(2000, 3000));        // portrait: 200 wide fitted, 400 at scale 2
    // Left edge (400 − 400) / 2 + 100 = 100; right edge min(400 + 100, 400) = 400.
    EXPECT_DOUBLE_EQ(s.geometry.leftEdge(), 100);
    s.geometry.moveDivider(40);
    // The divider stops one point inside the visible picture: 100 + 1 on the left, and 400 − 1 on
    // the right even though the split itself reaches 1.
    EXPECT_DOUBLE_EQ(s.geometry.dividerX(), 101);
    s.geometry.moveDivider(1000);
    EXPECT_DOUBLE_EQ(s.geometry.split(), 1);
    EXPECT_DOUBLE_EQ(s.geometry.dividerX(), 399);
    // At scale 2 the picture is 600 high, but only the 300 inside the area count.
    EXPECT_DOUBLE_EQ(s.geometry.shownHeight(), 300);
}

TEST(SliderGeometry, LabelsNeedRoomBesideTheDivider)
{
    Slider s;
    s.geometry.setSplit(0.25);   // D = 100: 100 from the left edge, 300 from the right
    // Each label needs room on its own side: 100 and 120 are too little, 280 and 300 are enough.
    EXPECT_FALSE(s.geometry.showsOriginalLabel());
    EXPECT_TRUE(s.geometry.showsCompressedLabel());
    s.geometry.setSplit(0.7);    // D = 280: right room 120
    EXPECT_TRUE(s.geometry.showsOriginalLabel());
    EXPECT_FALSE(s.geometry.showsCompressedLabel());
}

TEST(SliderGeometry, AccessibilityStepsStopAtTheEnds)
{
    Slider s;
    s.geometry.setSplit(0.95);
    s.geometry.increment();
    // A step that would pass the end is cut to it, at 1 here and at 0 below.
    EXPECT_DOUBLE_EQ(s.geometry.split(), 1.0);
    s.geometry.setSplit(0.05);
    s.geometry.decrement();
    EXPECT_DOUBLE_EQ(s.geometry.split(), 0.0);
}

} // namespace
