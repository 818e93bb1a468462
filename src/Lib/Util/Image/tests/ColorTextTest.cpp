/*
 * Pins down the text form of colours in both directions: the digits written, the reading chosen by
 * length, the fallback to Qt's colour names, and that written text reads back to an equal colour.
 */
#include "UtilImage/ColorText.h"

#include <gtest/gtest.h>

namespace
{
using Korvel::Util::QColorRGBAFromQString;
using Korvel::Util::QColorRGBAToQString;

TEST(ColorTextTest, WritesEightLowercaseDigitsWithAlphaLast)
{
    EXPECT_EQ("#ff0000ff", QColorRGBAToQString(QColor(255, 0, 0, 255)));
    EXPECT_EQ("#0a00ff80", QColorRGBAToQString(QColor(10, 0, 255, 128)));
    EXPECT_EQ("#00000000", QColorRGBAToQString(QColor(0, 0, 0, 0)));
}

struct ReadCase
{
    const char* text;
    int red, green, blue, alpha;
};

class ColorTextReadTest : public testing::TestWithParam<ReadCase>
{
};

// Validity is checked as well, because an invalid colour also reports 0 for red, green and blue.
TEST_P(ColorTextReadTest, ReadsByLength)
{
    const ReadCase& c = GetParam();
    const QColor color = QColorRGBAFromQString(QString::fromLatin1(c.text));
    EXPECT_TRUE(color.isValid());
    EXPECT_EQ(c.red, color.red());
    EXPECT_EQ(c.green, color.green());
    EXPECT_EQ(c.blue, color.blue());
    EXPECT_EQ(c.alpha, color.alpha());
}

// In "#80ff0040" the groups are 80, ff, 00 and 40, hence 128, 255, 0 and 64. In "#1+2030ff" the
// valid digit 1 does not survive: the whole group becomes 0.
INSTANTIATE_TEST_SUITE_P(Lengths, ColorTextReadTest,
                         testing::Values(ReadCase{"#80ff0040", 128, 255, 0, 64},
                                         // One digit per channel is not doubled.
                                         ReadCase{"#abc", 10, 11, 12, 255}, ReadCase{"#fff", 15, 15, 15, 255},
                                         ReadCase{"#1234", 1, 2, 3, 4}, ReadCase{"#102030", 16, 32, 48, 255},
                                         // The first character is not looked at.
                                         ReadCase{"x102030", 16, 32, 48, 255},
                                         // A group that is not hexadecimal reads as 0.
                                         ReadCase{"#zz2030", 0, 32, 48, 255}, ReadCase{"#1+2030ff", 0, 32, 48, 255}));

// Such a name must not be 4, 5, 7 or 9 characters long: "blue" would be read as the groups l, u
// and e, giving 0, 0 and 14.
TEST(ColorTextTest, OtherLengthsGoThroughQtNamedColours)
{
    EXPECT_EQ(QColor(Qt::red), QColorRGBAFromQString("red"));
    EXPECT_FALSE(QColorRGBAFromQString("").isValid());
}

TEST(ColorTextTest, RoundTripKeepsTheColour)
{
    // The first colour needs a padding zero in each channel, and the second must keep its alpha of
    // 0.
    for (const QColor& color : {QColor(1, 2, 3, 4), QColor(255, 255, 255, 0), QColor(18, 52, 86, 120)})
        EXPECT_EQ(color, QColorRGBAFromQString(QColorRGBAToQString(color)));
}
}
