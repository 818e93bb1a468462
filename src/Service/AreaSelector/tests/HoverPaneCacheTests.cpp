// What the hover picks keep: answers for the regions where the deepest element stays the same,
// for several elements and windows at once, dropped when the windows change or time passes.

#include "../src/HoverPaneCache.h"

#include <gtest/gtest.h>

namespace
{
using namespace Korvel::Rv::Service::AreaSelector;
using Clock = HoverPaneCache::Clock;

TEST(HoverPaneCacheTest, AnswersEachKeptElementUntilTheWindowsChangeOrTimePasses)
{
    // A window (1) with a text pane and an image, then a second window (2).
    const HoverPaneCache::Hit window{QRect(0, 0, 400, 300), {QRect(20, 80, 200, 120), QRect(240, 80, 100, 100)}, {}};
    const HoverPaneCache::Hit text{QRect(20, 80, 200, 120), {}, Area(QRect(20, 80, 200, 120), QStringLiteral("Notes"))};
    const HoverPaneCache::Hit other{QRect(300, 0, 400, 300), {}, {}};
    const Clock::time_point start = Clock::now();
    HoverPaneCache cache;
    cache.Store(1, 7, window, start);
    cache.Store(1, 7, text, start);
    cache.Store(2, 7, other, start);

    struct Case
    {
        const char* what;
        std::uint32_t window;
        std::uint64_t generation;
        QPoint point;
        int afterMs;
        const HoverPaneCache::Hit* expected;
    };
    const Case cases[] = {
        {"back on the window around the pane", 1, 7, QPoint(10, 10), 0, &window},
        {"in the pane", 1, 7, QPoint(30, 90), 0, &text},
        {"the window it came from", 2, 7, QPoint(350, 10), 0, &other},
        {"in the image, never asked for", 1, 7, QPoint(250, 90), 0, nullptr},
        {"another window over the same place", 3, 7, QPoint(10, 10), 0, nullptr},
        {"the windows changed", 1, 8, QPoint(10, 10), 0, nullptr},
        {"kept too long", 1, 7, QPoint(10, 10), HoverPaneCache::kKeepMs, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const HoverPaneCache::Hit* found =
            cache.Find(c.window, c.generation, c.point, start + std::chrono::milliseconds(c.afterMs));
        if (!c.expected)
            EXPECT_EQ(found, nullptr);
        else
        {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->leaf, c.expected->leaf);
            EXPECT_EQ(found->pane, c.expected->pane);
        }
    }

    // A new generation drops everything kept before; at most kMaxHits answers stay.
    cache.Store(1, 8, text, start);
    EXPECT_EQ(cache.Find(2, 8, QPoint(350, 10), start), nullptr);
    for (std::uint32_t i = 0; i < HoverPaneCache::kMaxHits; ++i)
        cache.Store(10 + i, 8, other, start);
    EXPECT_EQ(cache.Find(1, 8, QPoint(30, 90), start), nullptr);
    EXPECT_NE(cache.Find(10, 8, QPoint(350, 10), start), nullptr);
}
}
