/*
 * Feeds span lists to NormalizeKeptSpans with a length of 100 and compares the whole result, so
 * one equality checks order, merging and limits.
 */
#include "KeptSpans.h"

#include <gtest/gtest.h>

namespace
{
using Korvel::Rv::Converting::NormalizeKeptSpans;
using Korvel::Rv::Converting::Span;

struct SpansCase
{
    const char* name;
    std::vector<Span> given;
    std::vector<Span> kept;
};

class KeptSpansTest : public testing::TestWithParam<SpansCase>
{
};

TEST_P(KeptSpansTest, AreSortedMergedAndClamped)
{
    EXPECT_EQ(NormalizeKeptSpans(GetParam().given, 100), GetParam().kept);
}

// An empty request keeps everything, {0, 100}, but a request whose spans are all outside the range
// or of no length, such as {40, 40}, gives an empty list.
INSTANTIATE_TEST_SUITE_P(
    Converter, KeptSpansTest,
    testing::Values(SpansCase{"NoneKeepsAll", {}, {{0, 100}}},
                    SpansCase{"Unsorted", {{50, 60}, {10, 20}}, {{10, 20}, {50, 60}}},
                    SpansCase{"OverlappingAndTouching", {{10, 30}, {20, 40}, {40, 45}}, {{10, 45}}},
                    SpansCase{"NegativeAndBeyondAreClamped", {{-20, 10}, {90, 150}}, {{0, 10}, {90, 100}}},
                    SpansCase{"ReversedIsTurned", {{30, 20}}, {{20, 30}}},
                    SpansCase{"NothingLeft", {{-20, -10}, {120, 130}, {40, 40}}, {}}),
    [](const testing::TestParamInfo<SpansCase>& info) { return info.param.name; });
}
