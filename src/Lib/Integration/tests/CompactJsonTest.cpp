/*
 * Checks the three JSON text builders byte for byte: numbers through a parameterised table,
 * strings through single literals, and objects through members set out of order. The comparisons
 * are on exact text, so a change of digit count, exponent form, escape or member order fails here
 * even if the result is still valid JSON.
 */
#include "CompactJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>

namespace
{
using namespace Korvel::Vistrel::Details;

struct NumberCase
{
    double value;
    const char* text;
};

class JsonNumberCases : public testing::TestWithParam<NumberCase>
{
};

TEST_P(JsonNumberCases, GeneralFormatWithFifteenDigits)
{
    EXPECT_EQ(JsonNumber(GetParam().value), GetParam().text);
}

// Zero keeps a fraction and its sign ("0.0", "-0.0") while other whole numbers do not ("1",
// "100"). At fifteen significant digits 123456789012345678 rounds its tail 5678 up to 6, giving
// 1.23456789012346e+17. NaN and both infinities have no JSON number form and become null.
INSTANTIATE_TEST_SUITE_P(Numbers, JsonNumberCases,
                         testing::Values(NumberCase{1.0, "1"}, NumberCase{0.2, "0.2"},
                                         NumberCase{1.0 / 3.0, "0.333333333333333"}, NumberCase{2.5, "2.5"},
                                         NumberCase{-0.75, "-0.75"}, NumberCase{100.0, "100"},
                                         NumberCase{0.0, "0.0"}, NumberCase{-0.0, "-0.0"},
                                         NumberCase{123456789012345678.0, "1.23456789012346e+17"},
                                         NumberCase{1e-7, "1e-07"},
                                         NumberCase{std::numeric_limits<double>::quiet_NaN(), "null"},
                                         NumberCase{std::numeric_limits<double>::infinity(), "null"},
                                         NumberCase{-std::numeric_limits<double>::infinity(), "null"}));

// A decimal comma in the program's locale must not reach the document.
TEST(JsonNumber, IgnoresTheLocale)
{
    struct CommaDecimal : std::numpunct<char>
    {
        char do_decimal_point() const override { return ','; }
        std::string do_grouping() const override { return "\3"; }
        char do_thousands_sep() const override { return '.'; }
    };
    // The locale object owns the new facet and deletes it. The global locale is process-wide, so
    // the old one is put back at the end; EXPECT rather than ASSERT lets a failed check still
    // reach that line.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    EXPECT_EQ(JsonNumber(0.2), "0.2");
    // Under the test locale a stream would group this value as 1.234.567,5.
    EXPECT_EQ(JsonNumber(1234567.5), "1234567.5");
    std::locale::global(previous);
}

TEST(JsonString, EscapesOnlyWhatJsonRequires)
{
    EXPECT_EQ(JsonString(""), "\"\"");
    EXPECT_EQ(JsonString("say \"hi\" \\ bye"), R"("say \"hi\" \\ bye")");
    EXPECT_EQ(JsonString("a\nb\tc\rd\be\ff"), R"("a\nb\tc\rd\be\ff")");
    EXPECT_EQ(JsonString(std::string("\x01\x1f", 2)), R"("\u0001\u001f")");
    // The explicit length keeps the zero byte and what follows it; built from the bare literal,
    // the string would end after "nul".
    EXPECT_EQ(JsonString(std::string("nul\0!", 5)), R"("nul\u0000!")");
    EXPECT_EQ(JsonString("Caméra / カメラ"), "\"Caméra / カメラ\"");
    EXPECT_EQ(JsonString("\xff\xfe"), "\"\xff\xfe\"") << "bytes pass unchanged";
    EXPECT_EQ(JsonString("\x7f"), "\"\x7f\"");
}

TEST(JsonObject, MembersInByteOrder)
{
    JsonObject object;
    // Values are given as finished JSON text, so a string value brings its own quotes and a number
    // has none.
    object.Set("type", "\"video\"");
    object.Set("Zeta", "1");
    object.Set("group", "\"pip\"");
    object.Set("pip_scale", "0.2");
    object.Set("pip_position", "\"TopLeft\"");
    object.Set("\xc3\xa9", "2");
    // Bytes compare as unsigned: 'Z' (0x5a) sorts before the lower-case names and 0xc3 after them.
    // Compared as signed chars, 0xc3 would be negative and come first.
    EXPECT_EQ(object.ToString(),
              "{\"Zeta\":1,\"group\":\"pip\",\"pip_position\":\"TopLeft\",\"pip_scale\":0.2,\"type\":\"video\","
              "\"\xc3\xa9\":2}");
    EXPECT_EQ(JsonObject().ToString(), "{}");
}
}
