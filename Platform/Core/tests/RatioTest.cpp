#include <Korvel/Core/Ratio.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using Korvel::Core::RatioFromDoubleApprox;
using Korvel::Core::StringFromRatio;

TEST(Ratio, NearestFractionWithinTheDenominatorBound)
{
    struct Row
    {
        double value;
        long long maxDenominator;
        const char* text;
    };
    const Row rows[] = {
        {300.0, 1000, "300/1"},
        {72.5, 1000, "145/2"},
        {1.0 / 3.0, 1000, "1/3"},
        {M_PI, 1000, "355/113"},
        {M_PI, 100, "311/99"},
        {-2.5, 1000, "-5/2"},
        {0.0, 1000, "0/1"},
        {0.00001, 1000, "0/1"},
        {0.7, 0, "1/1"},
        {std::numeric_limits<double>::quiet_NaN(), 1000, "0/1"},
        {1e30, 1000, "9223372036854775807/1"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(StringFromRatio(RatioFromDoubleApprox(row.value, row.maxDenominator)), row.text);
    }
}
}
