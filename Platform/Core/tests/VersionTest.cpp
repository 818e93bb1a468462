#include <Korvel/Core/Version.h>

#include <gtest/gtest.h>

using Korvel::Core::Version;
using namespace Korvel::Core::Util;

TEST(VersionTest, TextRoundTrip)
{
    struct Case
    {
        std::string text;
        Version version;
    };
    const Case cases[] = {
        {"1.2.3", Version(1, 2, 3)},
        {"1.0", Version(1, 0)},
        {"10.15.0.0", Version(10, 15, 0, 0)},
        {"7", Version(7)},
        {"", Version()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(VersionFromString(c.text, "."), c.version);
        EXPECT_EQ(VersionToString(c.version, "."), c.text);
        EXPECT_EQ(VersionToString(c.version, 0, "."), c.text);
    }
}

TEST(VersionTest, ReadingStopsAtTheFirstUnreadablePart)
{
    EXPECT_EQ(VersionFromString("1.2.x.4", "."), Version(1, 2));
    EXPECT_EQ(VersionFromString("abc", "."), Version());
    EXPECT_EQ(VersionFromString(" 3.4 ", "."), Version(3, 4));
    EXPECT_EQ(VersionFromString("1.2.3.4.5", "."), Version(1, 2, 3, 4));
    EXPECT_EQ(VersionFromString("1-2", "-"), Version(1, 2));
    EXPECT_EQ(VersionFromString("99999999999.1", "."), Version());
}

TEST(VersionTest, DetailShrinkAndOrder)
{
    EXPECT_EQ(VersionToString(Version(1, 2), 4, "."), "1.2.0.0");
    EXPECT_EQ(VersionToString(ShrinkVersion(Version(1, 2, 3, 4), 4), 4, "."), "1.2.3.4");
    EXPECT_EQ(VersionToString(Version(1, 2, 3, 4), 2, "_"), "1_2");
    EXPECT_EQ(ShrinkVersion(VersionFromString("1.7", "."), 1), Version(1, -1, -1, -1));

    const Version system = Korvel::Core::GetSystemVersion();
    EXPECT_EQ(system, Version(10, 15, 0, 0));
    EXPECT_TRUE(system >= Version(10, 9, -1, -1));
    EXPECT_TRUE(system >= Version(10, 15, -1, -1));
    EXPECT_FALSE(system >= Version(10, 16, -1, -1));
    EXPECT_TRUE(Version(10, 9, 0, 0) > Version(10, 9, -1, -1));
    EXPECT_TRUE(Version(2) < Version(10));
}
