/*
 * Checks the widened frame, the text form and the handling of broken text on small hand-made
 * faces. The outline and frame vary between cases while the other lists stay fixed, and results
 * are compared with literal points or text.
 */
#include <Korvel/Proc/Face.h>

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <sstream>

using namespace Korvel::Proc;
using Point = Face::Point;

namespace
{
// The horizontal nose list is empty, so the round trip also covers a count of zero.
Face MakeFace(Face::Outline outline, Face::Frame frame)
{
    return Face(outline, Face::Eyebrows({{1, 1}}, {{2, 2}, {3, 3}}), Face::Nose({{4, 4}}, {}),
                Face::Eyes(Face::Eye{{5, 5}}, Face::Eye{{6, 6}}), Face::Mouth({{7, 7}, {8, 8}}, {{9, 9}}), frame);
}
}

TEST(Face, FullFrameWidensTheOutlineAndIsKept)
{
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case
    {
        Face::Outline outline;
        Face::Frame frame;
        Face::Frame expected;
    };
    // A single point has no span and gains no margin. With the outline at both ends of int the
    // side margin is 214748364, and the sums are held at the limits instead of wrapping.
    const Case cases[] = {
        {{{10, 20}}, {{0, 5}, {50, 60}}, {{10, 5}, {10, 20}}},
        {{{100, 50}, {139, 109}, {120, 80}}, {{0, 30}, {0, 0}}, {{99, 30}, {140, 111}}},
        {{}, {{3, 4}, {30, 40}}, {{3, 4}, {30, 40}}}, // no outline: the frame itself
        {{{kMin, kMin}, {kMax, kMax}}, {{0, 7}, {0, 0}}, {{kMin, 7}, {kMax, kMax}}}, // held at the ends of int
    };
    for (const Case& c : cases)
    {
        const Face face = MakeFace(c.outline, c.frame);
        const Face::Frame& full = face.GetFullFramePoints();
        EXPECT_EQ(c.expected.first, full.first);
        EXPECT_EQ(c.expected.second, full.second);
        // Compares addresses: both calls must return a reference to the frame held in the face.
        EXPECT_EQ(&full, &face.GetFullFramePoints());
    }
}

TEST(Face, TextFormRoundTripsAndFramesDoNotDecideEquality)
{
    const Face face = MakeFace({{100, 50}, {139, 109}}, {{1, 2}, {3, 4}});
    EXPECT_TRUE(face == MakeFace({{100, 50}, {139, 109}}, {{0, 0}, {9, 9}}));
    EXPECT_FALSE(face == MakeFace({{100, 50}}, {{1, 2}, {3, 4}}));

    std::stringstream text;
    text << face;
    // With position 0, rfind can match at the start alone, which makes this a prefix test.
    EXPECT_EQ(0u, text.str().rfind("1 2\n3 4\n\n2\n100 50\n139 109\n\n1\n1 1\n\n", 0));
    Face read;
    ASSERT_TRUE(text >> read);
    EXPECT_TRUE(read == face);
    EXPECT_EQ(face.GetFrame().second, read.GetFrame().second);
}

TEST(Face, MalformedTextStopsAtTheFirstFailedRead)
{
    const Face original = MakeFace({{1, 1}}, {{0, 0}, {1, 1}});
    const char* texts[] = {
        "0 0 1 1 4000000000 5 5",      // a huge count that the text does not hold
        "0 0 1 1 2 5 5 x",             // a number that does not parse
        "0 0 1 1 -1",                  // a negative count
        "0 0 1",                       // a cut frame
    };
    for (const char* text : texts)
    {
        Face face = original;
        std::istringstream stream(text);
        const auto start = std::chrono::steady_clock::now();
        stream >> face;
        EXPECT_TRUE(stream.fail()) << text;
        // The time limit catches a loop that would run through the whole count after the stream
        // has failed.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << text;
    }
}
