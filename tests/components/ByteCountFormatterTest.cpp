/*
 * Checks the text for byte counts, from plain bytes to gigabytes and below zero, in steps of 1000.
 */
#include "components/ByteCountFormatter.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

TEST(ByteCountFormatterTest, DecimalUnitsWithOneFractionDigit)
{
    // Holds the current default, restored at the end; the C locale fixes the decimal point.
    const QLocale previous;
    QLocale::setDefault(QLocale::c());
    const struct { qint64 bytes; const char *text; } cases[] = {
        {0, "0 bytes"},
        {999, "999 bytes"},
        {1000, "1.0 kB"},
        {1234567, "1.2 MB"},
        {3500000000LL, "3.5 GB"},
        {-2500000, "-2.5 MB"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ByteCountFormatter::file(c.bytes), QString::fromLatin1(c.text)) << c.bytes;
    QLocale::setDefault(previous);
}

} // namespace
