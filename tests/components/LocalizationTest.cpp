/*
 * Checks two ways of getting text: filling a format's placeholders from a list of arguments, and
 * loading a long text from the resources by name. Both fall back to something readable instead of
 * failing: a missing argument becomes empty, an unknown placeholder stays, and a name that finds
 * no text is returned as it is.
 */
#include "components/Localization.h"

#include <gtest/gtest.h>

namespace {

struct FormatCase {
    const char *name;
    const char *format;
    QVariantList arguments;
    const char *expected;
};

void PrintTo(const FormatCase &c, std::ostream *os)
{
    *os << c.name;
}

class LocalizationFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(LocalizationFormatTest, FillsPlaceholdersAsWritten)
{
    const auto &c = GetParam();
    EXPECT_EQ(Localization::format(QString::fromUtf8(c.format), c.arguments), QString::fromUtf8(c.expected));
}

// 99.6 rounds up to 100, while 2.25 is an exact tie in binary and goes to the even digit, 2.2.
// Numbers from JavaScript may arrive as doubles, so %d must take 7.0 as 7. 5000000000 does not fit
// in 32 bits.
INSTANTIATE_TEST_SUITE_P(Cases, LocalizationFormatTest, ::testing::Values(
    FormatCase{"PercentRoundsWithoutDecimals", "%.0f%% Complete", {99.6}, "100% Complete"},
    FormatCase{"PercentZero", "%.0f%% Complete", {0.0}, "0% Complete"},
    FormatCase{"OneDecimal", "%.1f MB", {2.25}, "2.2 MB"},
    FormatCase{"Count", "%d Photos Compressed", {3}, "3 Photos Compressed"},
    FormatCase{"CountFromAJavaScriptNumber", "%d Photos Compressed", {QVariant(7.0)}, "7 Photos Compressed"},
    FormatCase{"LongCount", "%lld bytes", {QVariant(qint64(5000000000))}, "5000000000 bytes"},
    FormatCase{"Text", "%@ saved", {QStringLiteral("1.2 MB")}, "1.2 MB saved"},
    FormatCase{"Positional", "%2$@ of %1$@", {QStringLiteral("a"), QStringLiteral("b")}, "b of a"},
    FormatCase{"MissingArgumentIsEmpty", "%@ saved", {}, " saved"},
    FormatCase{"UnknownPlaceholderStays", "50%x done", {}, "50%x done"},
    FormatCase{"TrailingPercent", "100%", {}, "100%"},
    FormatCase{"LineBreaksKept", "Line one\n%d", {2}, "Line one\n2"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LocalizationTest, LongTextComesFromResourcesAndRejectsPaths)
{
    const QString licences = Localization::longText(QStringLiteral("ThirdPartyLicenses"));
    EXPECT_TRUE(licences.contains(QStringLiteral("libjpeg-turbo")));
    EXPECT_TRUE(licences.contains(QStringLiteral("GNU LESSER GENERAL PUBLIC LICENSE")));
    // A name holding a path is handed back unchanged, just like an unknown one.
    EXPECT_EQ(Localization::longText(QStringLiteral("../AppConfiguration")), QStringLiteral("../AppConfiguration"));
    EXPECT_EQ(Localization::longText(QStringLiteral("Missing")), QStringLiteral("Missing"));
}

} // namespace
