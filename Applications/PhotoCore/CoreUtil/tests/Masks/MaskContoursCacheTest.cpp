#include "MasksTestSupport.h"

#include <Korvel/PhotoCore/MaskContours.h>
#include <Korvel/PhotoCore/ReflectedEffectSettings.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace MasksTest;
using Korvel::PhotoCore::CoreUtil::MaskContoursCache;

namespace
{
int LeftOf(const boost::intrusive_ptr<IMaskContours>& contours)
{
    int left = 1 << 30;
    for (const auto& contour : contours->GetMaskContours(0, 0, 0))
        for (const Point& p : contour)
            left = std::min(left, p.x);
    return left;
}

class PicCoreMasksCacheTest : public EngineFixture
{
protected:
    void TearDown() override
    {
        if (engine && cache)
            engine->GetEventHandlerRegistrator().UnregisterDrawerEventHandler(cache.get());
        cache.reset();
        engine.reset();
    }

    void OpenWithCache()
    {
        Open(Picture(PIX_FMT_RGB24, 64, 48));
        cache = std::make_unique<MaskContoursCache>(*engine);
        engine->GetEventHandlerRegistrator().RegisterDrawerEventHandler(cache.get());
    }

    std::unique_ptr<MaskContoursCache> cache;
};
}

// Requests for the same mask and values share one traced object; other values, a frame event of
// the engine (an editing step) and Reset each make a new one.
TEST_F(PicCoreMasksCacheTest, OneObjectUntilAFrameEvent)
{
    OpenWithCache();
    const FramePtr mask = RectangleMask(64, 48, {10, 20, 5, 15});
    const auto first = cache->GetMaskContours(mask, {90});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetMaskContours(0, 0, 0).size(), 1u);
    EXPECT_EQ(cache->GetMaskContours(mask, {90}), first);
    EXPECT_EQ(cache->GetMaskContours(mask, {90}), first);

    const auto other = cache->GetMaskContours(mask, {90, 1});
    EXPECT_NE(other, first);
    EXPECT_EQ(cache->GetMaskContours(mask, {90, 1}), other);

    SettingsCore flip;
    flip.effects.effects.push_back(FlipSettings::Create(Proc::SettingsEffectFlip(false, true)));
    flip.effects.wait = true;
    engine->ApplyEffect(flip, {});
    ASSERT_EQ(engine->GetCurrentIndex(), 1u);
    const auto afterEvent = cache->GetMaskContours(mask, {90, 1});
    EXPECT_NE(afterEvent, other);
    EXPECT_EQ(cache->GetMaskContours(mask, {90, 1}), afterEvent);

    cache->Reset();
    EXPECT_NE(cache->GetMaskContours(mask, {90, 1}), afterEvent);
    EXPECT_FALSE(cache->GetMaskContours(nullptr, {90}));
}

// A mask let go by its caller cannot hand its buffer to the next mask while the cache names it:
// each new mask gets its own outline, even when masks come and go one after another.
TEST_F(PicCoreMasksCacheTest, NewMaskInPlaceOfAFreedOneIsTracedAgain)
{
    OpenWithCache();
    for (std::uint32_t left = 1; left <= 12; ++left)
    {
        FramePtr mask = RectangleMask(64, 48, {left, left + 10, 5, 15});
        const auto contours = cache->GetMaskContours(mask, {90});
        ASSERT_EQ(LeftOf(contours), int(left)) << "mask " << left;
    }
}

// Frame events from a worker thread while the tools' thread asks for and reads outlines: every
// answer is a whole object of the asked mask (the sanitizer build checks the sharing).
TEST_F(PicCoreMasksCacheTest, FrameEventsFromAWorkerWhileReading)
{
    OpenWithCache();
    const FramePtr masks[] = {RectangleMask(64, 48, {3, 13, 5, 15}), RectangleMask(64, 48, {20, 30, 5, 15})};
    std::atomic<bool> done{false};
    std::atomic<int> events{0};
    std::thread worker([&] {
        IDrawerEventHandler::DrawerEventFrame event;
        event.reason = IDrawerEventHandler::FRAME_REASON_STEP_CHANGED;
        IDrawerEventHandler& handler = *cache;
        while (!done)
        {
            handler.HandleFrame(event);
            ++events;
            std::this_thread::yield();
        }
    });
    // Stops the worker however the test leaves: a failed assertion returns early.
    struct StopWorker
    {
        std::atomic<bool>& done;
        std::thread& worker;
        ~StopWorker()
        {
            done = true;
            worker.join();
        }
    } stopWorker{done, worker};

    // On a loaded machine the worker may not run at all while 3000 reads go by: the reads start
    // once it has raised an event and go on until it has raised more while they ran.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (events.load() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    const int eventsBeforeReading = events.load();
    ASSERT_GT(eventsBeforeReading, 0) << "the worker raised no event in 10 s";
    for (int i = 0; i < 3000 || (events.load() == eventsBeforeReading && std::chrono::steady_clock::now() < deadline);
         ++i)
    {
        const int which = (i / 3) % 2;
        const auto contours = cache->GetMaskContours(masks[which], {90});
        ASSERT_TRUE(contours);
        ASSERT_EQ(LeftOf(contours), which == 0 ? 3 : 20) << "request " << i;
    }
    EXPECT_GT(events.load(), eventsBeforeReading) << "frame events came while the outlines were read";
}
