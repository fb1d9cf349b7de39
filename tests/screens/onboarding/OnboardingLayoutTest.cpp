// The demo page's rules and the texts the illustrations show.

#include "screens/onboarding/OnboardingLayout.h"
#include "screens/onboarding/ShowcaseSupport.h"


#include <QLocale>
#include <gtest/gtest.h>

namespace {

// An image size, the aspect ratio the comparer should take for it, and the greatest width that
// follows.
struct ComparerCase {
    const char *name;
    double width, height;
    double aspect;
    double maxWidth;
};

void PrintTo(const ComparerCase &c, std::ostream *os) { *os << c.name; }

class ComparerShapeTest : public ::testing::TestWithParam<ComparerCase> {};

// The width is calculated from the clamped ratio, not the raw one. It is 440 times that ratio:
// 4032 / 3024 gives 1.333 and 586.7.
TEST_P(ComparerShapeTest, AspectIsClampedAndWidthFollows)
{
    const auto &c = GetParam();
    const double a = OnboardingLayout::comparerAspect(c.width, c.height);
    EXPECT_NEAR(a, c.aspect, 1e-3);
    EXPECT_NEAR(OnboardingLayout::comparerMaxWidth(a), c.maxWidth, 0.05);
}

// Ratios are held between 0.75 and 1.4. A height of 0 is taken as 1, so 10 x 0 becomes 10 and is
// clamped to 1.4, and 0 x 0 becomes 0 and is raised to 0.75.
INSTANTIATE_TEST_SUITE_P(Cases, ComparerShapeTest, ::testing::Values(
    ComparerCase{"camera photo 4032 x 3024", 4032, 3024, 1.333, 586.7},
    ComparerCase{"panorama of ratio 3", 3000, 1000, 1.4, 616},
    ComparerCase{"portrait of ratio 0.5", 500, 1000, 0.75, 330},
    ComparerCase{"square", 800, 800, 1, 440},
    ComparerCase{"no height counts as 1", 10, 0, 1.4, 616},
    ComparerCase{"empty image", 0, 0, 0.75, 330}));

TEST(Comparer, SplitStaysOffTheEdgesAndLabelsHide)
{
    // The split is held between 0.03 and 0.97. Near either end only the label of the larger side
    // remains; in the middle both show.
    struct Case { double drag; double split; bool original; bool compressed; };
    for (const Case c : {Case{-0.4, 0.03, false, true}, Case{0.1, 0.1, false, true}, Case{0.5, 0.5, true, true},
                         Case{0.8, 0.8, true, false}, Case{1.7, 0.97, true, false}}) {
        const double split = OnboardingLayout::clampSplit(c.drag);
        EXPECT_DOUBLE_EQ(split, c.split) << c.drag;
        EXPECT_EQ(OnboardingLayout::showsOriginalLabel(split), c.original) << c.drag;
        EXPECT_EQ(OnboardingLayout::showsCompressedLabel(split), c.compressed) << c.drag;
    }
    // NaN compares false with everything, so an ordinary clamp cannot be relied on to catch it;
    // the middle is the fallback.
    EXPECT_DOUBLE_EQ(OnboardingLayout::clampSplit(std::nan("")), 0.5);
}

// The divider line at the split's ends stops where the rounded corners begin, on either side.
TEST(Comparer, DividerStaysInsideTheCorners)
{
    // The comparer is 330 wide with corners of radius 24. A line starting at 9 is 15 from the
    // corner's centre, so the inset is 24 - sqrt(576 - 225), about 5.27. The line ending at 321 is
    // its mirror image. Outside the edge the inset is the full radius, and from 24 inwards it is
    // 0.
    struct Case { double left, right, inset; };
    for (const Case c : {Case{9, 11, 24 - std::sqrt(24.0 * 24 - 15 * 15)}, Case{319, 321, 24 - std::sqrt(24.0 * 24 - 15 * 15)},
                         Case{-2, 1, 24}, Case{24, 26, 0}, Case{150, 152, 0}}) {
        EXPECT_NEAR(OnboardingLayout::cornerInset(c.left, c.right, 330, 24), c.inset, 1e-9) << c.left;
    }
    EXPECT_DOUBLE_EQ(OnboardingLayout::cornerInset(0, 2, 330, 0), 0);
}

// Too little height gives 0 rather than a negative width, and the width stops growing at 300.
TEST(FeaturePage, BatchGridWidthFollowsTheRegionHeight)
{
    EXPECT_DOUBLE_EQ(OnboardingLayout::batchGridWidth(250), 194);
    EXPECT_DOUBLE_EQ(OnboardingLayout::batchGridWidth(50), 0);
    EXPECT_DOUBLE_EQ(OnboardingLayout::batchGridWidth(900), 300);
}

// The default locale is process-wide, so it is fixed for the expected texts and put back to the
// system's afterwards.
class ShowcaseTextTest : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(ShowcaseTextTest, SavingPill)
{
    // 4,000,000 → 1,500,000 is a change of -62.5 %, which a number formatter rounds to even.
    EXPECT_EQ(ShowcaseSupport::change(4'000'000, 1'500'000), QStringLiteral("-62%"));
    EXPECT_EQ(ShowcaseSupport::change(4.8, 1.2), QStringLiteral("-75%"));
    // Nothing to compare with: an original of 0 must not lead to a division by it.
    EXPECT_EQ(ShowcaseSupport::change(0, 1), QStringLiteral("0%"));
}

TEST_F(ShowcaseTextTest, NumbersOfTheIllustrations)
{
    EXPECT_EQ(ShowcaseSupport::megabytes(4.8), QStringLiteral("4.8"));
    // Halfway between 38.4 and 5.6 is 22, and the decimal place is kept even when it is zero.
    EXPECT_EQ(ShowcaseSupport::megabytes(38.4 + 0.5 * (5.6 - 38.4)), QStringLiteral("22.0"));
    EXPECT_EQ(ShowcaseSupport::percent(0.5), QStringLiteral("50%"));
}

// A pixel size is two whole numbers without group separators, in any locale.
TEST_F(ShowcaseTextTest, PixelSizeHasNoGroupSeparators)
{
    EXPECT_EQ(ShowcaseSupport::pixelSize(1), QStringLiteral("4032 × 3024"));
    EXPECT_EQ(ShowcaseSupport::pixelSize(0.75), QStringLiteral("3024 × 2268"));
    // 403.2 and 302.4 are shown as whole numbers.
    EXPECT_EQ(ShowcaseSupport::pixelSize(0.1), QStringLiteral("403 × 302"));
    // German groups digits with a point, so a locale-dependent formatter would give 4.032 here.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(ShowcaseSupport::pixelSize(1), QStringLiteral("4032 × 3024"));
}

} // namespace
