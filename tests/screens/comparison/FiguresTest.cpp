// The figures of the comparison screens: sizes with their placeholders, the saving and the
// resolution lines.

#include "core/compression/CompressionModel.h"
#include "screens/comparison/ComparisonFigures.h"
#include "screens/comparison/FilePhotoView.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Wraps the figures as the screens' functions take them; an empty QVariant stands for a file whose
// info is missing. Tests about bytes can leave the pixel size out.
QVariant info(qint64 bytes, QSizeF size = {4032, 3024})
{
    return QVariant::fromValue(ImageFileInfo{bytes, size});
}

TEST(ComparisonFigures, FourPointTwoToOnePointOneMegabytesIsSeventyFourPercentSmaller)
{
    // The expected texts use a decimal point, so the locale is fixed. It is the default of the
    // whole process and stays set for later tests.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QVariant f = ComparisonFigures::fraction(info(4'200'000), info(1'100'000));
    ASSERT_TRUE(f.isValid());
    // 1.1 / 4.2 is about 0.262, the part that remains; the 73.8% saved is shown as 74%. Megabytes
    // are decimal here, so 4,200,000 bytes read as 4.2 MB.
    EXPECT_NEAR(f.toDouble(), 0.262, 0.001);
    EXPECT_EQ(ComparisonFigures::smallerText(f.toDouble()), QStringLiteral("74% smaller"));
    EXPECT_EQ(ComparisonFigures::savedText(info(4'200'000), info(1'100'000)), QStringLiteral("3.1 MB saved"));
    EXPECT_EQ(ComparisonFigures::sizeText(info(4'200'000)), QStringLiteral("4.2 MB"));
    EXPECT_EQ(ComparisonFigures::pixelText(info(1, {4032, 3024})), QStringLiteral("4032×3024"));
}

TEST(ComparisonFigures, MissingInfoShowsPlaceholdersAndNoFraction)
{
    EXPECT_EQ(ComparisonFigures::sizeText(QVariant()), QStringLiteral("—"));
    EXPECT_EQ(ComparisonFigures::pixelText(QVariant()), QStringLiteral(" "));
    EXPECT_FALSE(ComparisonFigures::fraction(QVariant(), info(10)).isValid());
    EXPECT_FALSE(ComparisonFigures::fraction(info(0), info(10)).isValid());   // nothing to divide by
    // 30 / 10 would be 3; held at 1, a file that grew does not count as a negative saving.
    EXPECT_DOUBLE_EQ(ComparisonFigures::fraction(info(10), info(30)).toDouble(), 1.0);   // capped
}

TEST(ComparisonFigures, HalvesRoundAwayFromZero)
{
    EXPECT_EQ(ComparisonFigures::smallerText(0.745), QStringLiteral("26% smaller"));   // 25.5 → 26
    EXPECT_EQ(ComparisonFigures::percentText(1.0), QStringLiteral("100%"));
}

struct ResolutionCase {
    float resolution;   // the slider's value; the factor is the model's whole-percent one
    int width, height;
    const char *expected;
};

class ResolutionLines : public ::testing::TestWithParam<ResolutionCase> {};

TEST_P(ResolutionLines, MatchTheCompressionScreensLabel)
{
    const auto &c = GetParam();
    const float factor = CompressionModel::resizeFactor(c.resolution);
    EXPECT_EQ(ComparisonFigures::scaledResolutionText(factor, c.width, c.height), QLatin1String(c.expected));
}

// 3025 at one half is 1512.5 and gives 1512, so a half does not go up here as it does in the
// percentages. 0.7f lies slightly below 0.7, yet 4000 must still give 2800 and not 2799.
INSTANTIATE_TEST_SUITE_P(Table, ResolutionLines, ::testing::Values(
    ResolutionCase{0.5f, 4032, 3024, "2016x1512"},
    ResolutionCase{0.5f, 3025, 3024, "1512x1512"},
    ResolutionCase{1.0f, 4032, 3024, "4032x3024"},
    ResolutionCase{0.5f, 3024, 4032, "1512x2016"},
    ResolutionCase{0.7f, 4000, 3000, "2800x2100"}));

struct StepCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char *name;
    // Empty when nothing has been loaded yet.
    std::optional<FilePhotoView::Request> loaded;
    FilePhotoView::Request wanted;
    FilePhotoView::Step step;
};

class RequestRule : public ::testing::TestWithParam<StepCase> {};

TEST_P(RequestRule, Decides)
{
    EXPECT_EQ(FilePhotoView::stepFor(GetParam().loaded, GetParam().wanted), GetParam().step);
}

const QUrl a = QUrl::fromLocalFile(QStringLiteral("/a.jpg"));
const QUrl b = QUrl::fromLocalFile(QStringLiteral("/b.jpg"));

// The file is compared before the number. For the same file, 4096 loaded covers a wish for 1200
// and is kept, while 1200 loaded and 4096 wanted sharpens. Another file is a replacement even when
// its number is smaller.
INSTANTIATE_TEST_SUITE_P(Table, RequestRule, ::testing::Values(
    StepCase{"Nothing", std::nullopt, {a, 1200}, FilePhotoView::Step::Replace},
    StepCase{"SameFileSmaller", FilePhotoView::Request{a, 4096}, {a, 1200}, FilePhotoView::Step::Keep},
    StepCase{"SameFileSame", FilePhotoView::Request{a, 1200}, {a, 1200}, FilePhotoView::Step::Keep},
    StepCase{"SameFileLarger", FilePhotoView::Request{a, 1200}, {a, 4096}, FilePhotoView::Step::Sharpen},
    StepCase{"OtherFile", FilePhotoView::Request{a, 4096}, {b, 1200}, FilePhotoView::Step::Replace}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
