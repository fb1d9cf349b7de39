// The illustrations' pieces: the curves, the seeded randomness, the drawn scenes (the same
// pixels on every draw, nothing for an empty size, kept for their view until its scene or size
// changes), the sparks, the corner brackets and the button's progress fill.

#include "screens/onboarding/CapsuleFill.h"
#include "screens/onboarding/CornerBrackets.h"
#include "screens/onboarding/PlaceholderSceneView.h"
#include "screens/onboarding/PlaceholderScenes.h"
#include "screens/onboarding/ShowcaseEasing.h"
#include "screens/onboarding/Sparks.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A new `QImage` has uninitialised pixels. Without the fill, neither `isBlank` nor a comparison of
// two drawings would mean anything.
QImage blank(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Paints in logical units scaled to the pixel size: 150 x 120 on 300 x 240 gives a factor of 2.
// The lower bound of 1 keeps an empty size from causing a division by zero.
QImage drawScene(PlaceholderScene scene, QSizeF size, QSize pixels)
{
    QImage image = blank(pixels);
    QPainter painter(&image);
    painter.scale(pixels.width() / std::max(size.width(), 1.0), pixels.height() / std::max(size.height(), 1.0));
    PlaceholderScenes::paint(painter, scene, size);
    return image;
}

// Blank means fully transparent, so even an opaque black pixel counts as drawn.
bool isBlank(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != 0)
                return false;
    return true;
}

} // namespace

TEST(ShowcaseEasing, CurvesHitTheirEnds)
{
    using namespace ShowcaseEasing;
    EXPECT_EQ(clamp01(-0.5), 0);
    EXPECT_EQ(clamp01(0.25), 0.25);
    EXPECT_EQ(clamp01(1.5), 1);
    EXPECT_EQ(smoothstep(0), 0);
    EXPECT_EQ(smoothstep(0.5), 0.5);
    EXPECT_EQ(smoothstep(1), 1);
    // The start gets a small tolerance for rounding, while the other curve has to hit its ends
    // exactly.
    EXPECT_NEAR(easeOutBack(0), 0, 1e-12);
    EXPECT_DOUBLE_EQ(easeOutBack(1), 1);
    EXPECT_GT(easeOutBack(0.7), 1);   // the pop overshoots
}

TEST(SceneRandom, FollowsTheGeneratorExactly)
{
    SceneRandom random(0);
    // state = 1442695040888963407 after the first step.
    EXPECT_DOUBLE_EQ(random.next(), double(1442695040888963407ULL >> 11) / 9007199254740992.0);
    // Two generators with the same seed must stay in step, which is what makes the drawings
    // repeatable.
    SceneRandom a(0x538454127b096493ULL), b(0x538454127b096493ULL);
    for (int i = 0; i < 100; ++i) {
        const double v = a.next();
        ASSERT_EQ(v, b.next());
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 1);
    }
}

// The index is taken modulo six: 6 gives 0 again and 11 gives 5, the last scene.
TEST(PlaceholderScenes, IndexesWrapAroundTheSixScenes)
{
    EXPECT_EQ(PlaceholderScenes::forIndex(0), PlaceholderScene::Dusk);
    EXPECT_EQ(PlaceholderScenes::forIndex(6), PlaceholderScene::Dusk);
    EXPECT_EQ(PlaceholderScenes::forIndex(11), PlaceholderScene::City);
    EXPECT_EQ(PlaceholderScenes::forIndex(3), PlaceholderScene::Night);
}

class SceneDrawingTest : public ::testing::TestWithParam<int> {};

TEST_P(SceneDrawingTest, DrawsTheSamePixelsTwiceAndFillsItsRectangle)
{
    const auto scene = static_cast<PlaceholderScene>(GetParam());
    const QImage first = drawScene(scene, {150, 120}, {300, 240});
    // Drawn from scratch into a second image, so a scene that carried random state over from one
    // draw to the next would differ.
    const QImage second = drawScene(scene, {150, 120}, {300, 240});
    EXPECT_EQ(first, second);
    // Opaque everywhere: every scene covers its whole rectangle.
    for (const QPoint p : {QPoint(0, 0), QPoint(299, 0), QPoint(0, 239), QPoint(299, 239), QPoint(150, 120)})
        EXPECT_EQ(qAlpha(first.pixel(p)), 255) << p.x() << "," << p.y();
}

TEST_P(SceneDrawingTest, AnEmptyOrNegativeSizeDrawsNothing)
{
    const auto scene = static_cast<PlaceholderScene>(GetParam());
    // The image itself is 64 x 64, so a stray stroke would have room to show up. One bad dimension
    // is enough for nothing to be drawn.
    for (const QSizeF size : {QSizeF(0, 0), QSizeF(100, 0), QSizeF(-20, 50), QSizeF(50, -1)}) {
        QImage image = blank({64, 64});
        QPainter painter(&image);
        PlaceholderScenes::paint(painter, scene, size);
        // Painting has to be finished before the pixels are read.
        painter.end();
        EXPECT_TRUE(isBlank(image)) << size.width() << "x" << size.height();
    }
}

// `Range` leaves out its upper end, so the parameter runs from 0 to `count - 1` and the cast to a
// scene stays valid.
INSTANTIATE_TEST_SUITE_P(AllScenes, SceneDrawingTest, ::testing::Range(0, PlaceholderScenes::count));

// The repeatability test would also pass if every scene produced the same picture; this one rules
// that out for two of them.
TEST(PlaceholderScenes, ScenesDiffer)
{
    const QImage dusk = drawScene(PlaceholderScene::Dusk, {60, 60}, {60, 60});
    const QImage city = drawScene(PlaceholderScene::City, {60, 60}, {60, 60});
    EXPECT_NE(dusk, city);
}

TEST(PlaceholderScenes, GrainTileIsFixedNoise)
{
    const QImage &tile = PlaceholderScenes::grainTile();
    ASSERT_EQ(tile.size(), QSize(128, 128));
    EXPECT_EQ(tile.format(), QImage::Format_Grayscale8);
    // Replays the tile's noise from the same seed. The first two bytes must be the generator's
    // first two values, so a change to the seed, the filling order or the scaling by 255 shows up.
    SceneRandom random(0xf519f86ee2385b72ULL);
    EXPECT_EQ(tile.constScanLine(0)[0], uchar(random.next() * 255));
    EXPECT_EQ(tile.constScanLine(0)[1], uchar(random.next() * 255));
}

// A single height gives no line to draw. With two, the path spans the full width and reaches down
// to the bottom edge, so it can be filled as a landform.
TEST(PlaceholderScenes, RidgeNeedsTwoHeights)
{
    const double one[] = {0.5};
    EXPECT_TRUE(PlaceholderScenes::ridgePath(one, {100, 100}).isEmpty());
    const double two[] = {0.5, 0.6};
    const QPainterPath path = PlaceholderScenes::ridgePath(two, {100, 100});
    EXPECT_EQ(path.boundingRect().bottom(), 100);
    EXPECT_EQ(path.boundingRect().left(), 0);
    EXPECT_EQ(path.boundingRect().right(), 100);
}

TEST(Sparks, DrawNothingAtTheStartAndTheEnd)
{
    struct Case { double progress; bool drawn; };
    // Progress counts strictly between 0 and 1; both ends and values beyond them leave the image
    // untouched.
    for (const Case c : {Case{0, false}, Case{1, false}, Case{-0.5, false}, Case{1.5, false}, Case{0.3, true}}) {
        QImage image = blank({120, 120});
        QPainter painter(&image);
        Sparks::paintSparks(painter, {120, 120}, c.progress, Qt::black, Qt::red);
        painter.end();
        EXPECT_EQ(!isBlank(image), c.drawn) << c.progress;
    }
    // Progress 0.5 is inside the visible range, so only the empty size can be the reason for
    // drawing nothing.
    QImage image = blank({20, 20});
    QPainter painter(&image);
    Sparks::paintSparks(painter, {0, 0}, 0.5, Qt::black, Qt::red);
    painter.end();
    EXPECT_TRUE(isBlank(image));
}

TEST(CornerBrackets, ArmsAreThirteenPercentOfTheShorterSide)
{
    // The shorter side is 60, and 13 % of it is 7.8. Both arms of a corner have this length, even
    // along the side of 100.
    const QPainterPath path = CornerBrackets::path(QRectF(0, 0, 100, 60));
    // Each corner is a move followed by two lines, so elements 0 to 2 are the top left and 9 to 11
    // the bottom right. The checks below depend on this order.
    ASSERT_EQ(path.elementCount(), 12);   // four corners of three points
    // Top left: (0, 7.8) → (0, 0) → (7.8, 0).
    EXPECT_TRUE(path.elementAt(0).isMoveTo());
    EXPECT_DOUBLE_EQ(path.elementAt(0).y, 7.8);
    EXPECT_DOUBLE_EQ(path.elementAt(2).x, 7.8);
    // Bottom right: (100, 52.2) → (100, 60) → (92.2, 60).
    EXPECT_DOUBLE_EQ(path.elementAt(9).y, 60 - 7.8);
    EXPECT_DOUBLE_EQ(path.elementAt(11).x, 100 - 7.8);
    EXPECT_TRUE(CornerBrackets::path(QRectF(0, 0, 0, 60)).isEmpty());
    EXPECT_TRUE(CornerBrackets::path(QRectF(0, 0, -10, 60)).isEmpty());
}

// The button's fill is a capsule of its own width with a rounded trailing end, and never
// leaves the button's capsule while it is narrower than it is high.
TEST(CapsuleFill, RoundedAtItsEndAndInsideTheButton)
{
    // The ends of the button are half circles of radius 22, centred at x = 22 and x = 278.
    const QSizeF button(300, 44);
    // A fill of 100 has its trailing centre at x = 78, so (99, 2) is 21 across and 20 up, 29 away
    // and outside the radius of 22, while (99, 22) is only 21 away. With a fill of 20, (1, 6) is
    // about 26 from the button's leading centre and is cut off. A fill of 400 is limited to the
    // button's 300.
    struct Probe { double fill; QPointF point; bool inside; };
    for (const Probe p : {Probe{100, {99, 2}, false}, Probe{100, {99, 22}, true}, Probe{100, {2, 22}, true},
                          Probe{100, {2, 2}, false}, Probe{20, {10, 22}, true}, Probe{20, {1, 6}, false},
                          Probe{20, {19.5, 3}, false}, Probe{20, {19.5, 22}, true}, Probe{400, {299, 22}, true},
                          Probe{400, {299, 2}, false}}) {
        EXPECT_EQ(CapsuleFill::path(button, p.fill).contains(p.point), p.inside)
            << p.fill << " " << p.point.x() << "," << p.point.y();
    }
    EXPECT_TRUE(CapsuleFill::path(button, 0).isEmpty());
    EXPECT_TRUE(CapsuleFill::path(QSizeF(0, 0), 10).isEmpty());
}

// A view keeps its drawn landscape across repaints: what it paints after a new radius, scene or
// size is what a fresh view with those paints.
TEST(PlaceholderSceneView, PaintsWhatAFreshViewPaintsAfterEachChange)
{
    // The image takes its size from the view, so after a resize the comparison covers the
    // dimensions too.
    auto painted = [](PlaceholderSceneView &view) {
        QImage image = blank(view.size().toSize());
        QPainter painter(&image);
        view.paint(&painter);
        return image;
    };
    // The reference: a view without earlier drawings to reuse, set up directly with the wanted
    // values.
    auto fresh = [&](int scene, QSizeF size, double radius) {
        PlaceholderSceneView view;
        view.setScene(scene);
        view.setSize(size);
        view.setCornerRadius(radius);
        return painted(view);
    };
    PlaceholderSceneView view;
    view.setScene(1);
    view.setSize(QSizeF(120, 90));
    view.setCornerRadius(20);
    const QImage first = painted(view);
    EXPECT_EQ(first, fresh(1, QSizeF(120, 90), 20));
    // Starting from scene 1, 120 x 90 and radius 20, every step changes one thing: the radius
    // twice, then the scene, then the size. A kept drawing that missed one of these changes is
    // caught at that step.
    struct Step { int scene; QSizeF size; double radius; };
    for (const Step step : {Step{1, {120, 90}, 0}, Step{1, {120, 90}, 35}, Step{4, {120, 90}, 35}, Step{4, {80, 60}, 35}}) {
        view.setScene(step.scene);
        view.setSize(step.size);
        view.setCornerRadius(step.radius);
        EXPECT_EQ(painted(view), fresh(step.scene, step.size, step.radius)) << step.scene << " " << step.radius;
    }
    EXPECT_NE(first, fresh(1, QSizeF(120, 90), 0));   // the corners do differ
}
