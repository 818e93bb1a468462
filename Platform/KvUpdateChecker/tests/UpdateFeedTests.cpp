/*
 * Checks the feed parser, the version comparison and the address filter as plain functions, with
 * no network or window. The tables hold inputs on both sides of each rule, and a failing entry is
 * printed with its text.
 */
#include "UpdateFeed.h"

#include <gtest/gtest.h>

namespace
{
using Korvel::App::IsNewerVersion;
using Korvel::App::IsWebAddress;
using Korvel::App::ParseFeedVersion;
using Korvel::App::ParseUpdateFeed;
using Korvel::Core::Version;

TEST(UpdateFeed, ReadsAWellFormedFeed)
{
    QString error;
    const auto feed = ParseUpdateFeed(R"({"version":"2.10.0","url":"https://x.example/d","notes":"Fixes"})", &error);
    ASSERT_TRUE(feed) << error.toStdString();
    EXPECT_EQ(feed->version, Version(2, 10, 0));
    EXPECT_EQ(feed->url, "https://x.example/d");
    EXPECT_EQ(feed->notes, "Fixes");
}

TEST(UpdateFeed, RefusesWhatIsNotAFeed)
{
    // The bodies range from text that is not JSON through wrong top-level types to wrong members.
    // "1.2.3.4.5" has one part too many, and "1234567890" has ten digits where nine are allowed.
    const char* bodies[] = {"", "garbage", "[]", "\"1.0\"", "{}", R"({"version":2})", R"({"version":"1.x"})",
                            R"({"version":"1..2"})", R"({"version":"1.2.3.4.5"})", R"({"version":"-1"})",
                            R"({"version":" 1.2"})", R"({"version":"1234567890"})",
                            R"({"version":"1.0","url":5})", R"({"version":"1.0","notes":{}})"};
    for (const char* body : bodies)
    {
        QString error;
        EXPECT_FALSE(ParseUpdateFeed(body, &error)) << body;
        EXPECT_FALSE(error.isEmpty()) << body;
    }
}

TEST(UpdateFeed, ComparesVersionsWithAbsentPartsAsZero)
{
    struct Case
    {
        const char* offered;
        Version installed;
        bool newer;
    } cases[] = {
        {"1.0.1", Version(1, 0, 0, 0), true},  {"1.0", Version(1, 0, 0, 0), false},
        {"1.0.0.0", Version(1, 0, 0, 0), false}, {"0.9.9", Version(1, 0, 0, 0), false},
        {"1.10", Version(1, 9, 5), true},       {"2", Version(1, 99, 99, 99), true},
        {"1.0.0.1", Version(1), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNewerVersion(*ParseFeedVersion(c.offered), c.installed), c.newer) << c.offered;
}

TEST(UpdateFeed, OnlyHttpAndHttpsAreWebAddresses)
{
    EXPECT_TRUE(IsWebAddress("https://a.example/x"));
    // The scheme is matched without regard to case.
    EXPECT_TRUE(IsWebAddress("HTTP://a.example"));
    for (const char* address : {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://a.example/", "https://",
                                "/relative", "rvm://ShowSettingsDialog/Files"})
        EXPECT_FALSE(IsWebAddress(address)) << address;
}
}
