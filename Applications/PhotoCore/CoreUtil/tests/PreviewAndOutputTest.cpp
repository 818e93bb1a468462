// The preview cache over a real undo storage, and the conversion of outgoing frames.

#include "BlocksTestSupport.h"

#include <Korvel/PhotoCore/IPhotoCoreUndo.h>
#include <Korvel/PhotoCore/PhotoCoreFrameOut.h>
#include <Korvel/PhotoCore/PreviewCache.h>

#include <Korvel/Proc/SettingsColorspaceConverter.h>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace BlocksTest;
using namespace Korvel::PhotoCore;

namespace
{
// Fills undo steps with one byte value each, asks the cache for previews of them, and reads sizes,
// a sample byte and the entry count to tell a reused preview from a remade one. The cache and the
// storage are tied both ways: the cache is built on the storage pointer, and the storage gets the
// cache as an event handler. The last test works without either and checks only null input and
// pixel formats.
Conf::FrameInfo Size(std::uint32_t width, std::uint32_t height)
{
    return Conf::FrameInfo{width, height, 1, 1};
}

class PicCoreBlocksPreviewCache : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { InitializeMediaCore(); }

    void SetUp() override
    {
        undo = IPhotoCoreUndo::Create(ioPath(), [] { return std::string("unused"); });
        // The handler is the raw address of a fixture member, so TearDown has to take it out again
        // before the members are destroyed.
        undo->RegisterEventHandler(&cache);
    }
    void TearDown() override { undo->UnregisterEventHandler(&cache); }

    void AddStep(std::uint8_t value)
    {
        undo->Add(SettingsCore(), MakeFilled(PIX_FMT_BGRA, 100, 50, value), nullptr, Info());
    }

    Core::PerformanceTimer timer;
    boost::intrusive_ptr<IPhotoCoreUndo> undo;
    // Built while undo is still null, since the storage is created only in SetUp; it must stay
    // declared after timer and undo, which its initializer uses.
    CoreUtil::PreviewCache cache{timer, undo};
};

std::uint32_t Width(const FramePtr& frame)
{
    return frame->GetFrameInfo().width;
}
std::uint32_t Height(const FramePtr& frame)
{
    return frame->GetFrameInfo().height;
}
}

TEST_F(PicCoreBlocksPreviewCache, APreviewCoversTheRequestedSizeKeepingTheAspect)
{
    struct Case
    {
        std::uint32_t width, height, expectedWidth, expectedHeight;
    };
    // The first two previews keep their shorter side at 200 and let the longer one run over: 1000
    // x 500 becomes 400 x 200. The 10 x 40 picture stops at 16 x 64, still 1 to 4 but short of the
    // requested size.
    for (const Case& c : {Case{1000, 500, 400, 200}, Case{500, 1000, 200, 400}, Case{10, 40, 16, 64}})
    {
        const FramePtr preview = cache.GetPreview(MakeFilled(PIX_FMT_BGRA, c.width, c.height, 9), Size(200, 200));
        EXPECT_EQ(Width(preview), c.expectedWidth) << c.width << " x " << c.height;
        EXPECT_EQ(Height(preview), c.expectedHeight) << c.width << " x " << c.height;
    }
}

TEST_F(PicCoreBlocksPreviewCache, HitsAreDistinctCopiesOfThePreviewMadeForThatSize)
{
    AddStep(10);
    const FramePtr first = cache.GetPreview(Size(20, 20), NO_INDEX);
    const FramePtr second = cache.GetPreview(Size(20, 20), NO_INDEX);
    EXPECT_NE(first, second);
    EXPECT_EQ(Width(first), 40u);
    EXPECT_EQ(ByteAt(first, 5, 5), ByteAt(second, 5, 5));
    EXPECT_EQ(cache.GetEntryCount(), 1u);

    const FramePtr smaller = cache.GetPreview(Size(10, 10), NO_INDEX);
    EXPECT_EQ(Width(smaller), 20u) << "a preview made for one size is never returned for another";
    EXPECT_EQ(Height(smaller), 10u);
}

TEST_F(PicCoreBlocksPreviewCache, ChangedStepsAreMadeAgainAfterAddAndUndo)
{
    AddStep(10);
    AddStep(200);
    EXPECT_NEAR(ByteAt(cache.GetPreview(Size(20, 20), NO_INDEX), 5, 5), 200, 1);
    EXPECT_NEAR(ByteAt(cache.GetPreview(Size(20, 20), 0), 5, 5), 10, 1);

    undo->Undo();
    EXPECT_NEAR(ByteAt(cache.GetPreview(Size(20, 20), NO_INDEX), 5, 5), 10, 1);
    // The new step takes index 1 again, so a preview kept from the undone step would show 200
    // instead of 90.
    AddStep(90); // replaces step 1
    EXPECT_NEAR(ByteAt(cache.GetPreview(Size(20, 20), NO_INDEX), 5, 5), 90, 1);
    EXPECT_NEAR(ByteAt(cache.GetPreview(Size(20, 20), 0), 5, 5), 10, 1);
}

TEST_F(PicCoreBlocksPreviewCache, AMissBeyondOneHundredAndOneEntriesStartsAfresh)
{
    AddStep(10);
    // Each side from 1 to 101 is a new size, so each request adds an entry. The next new size,
    // 200, drops them all and leaves only its own.
    for (std::uint32_t side = 1; side <= 101; ++side)
        cache.GetPreview(Size(side, side), NO_INDEX);
    EXPECT_EQ(cache.GetEntryCount(), 101u);
    cache.GetPreview(Size(5, 5), NO_INDEX); // a hit
    EXPECT_EQ(cache.GetEntryCount(), 101u);
    cache.GetPreview(Size(200, 200), NO_INDEX);
    EXPECT_EQ(cache.GetEntryCount(), 1u);
}

TEST(PicCoreBlocksFrameOut, FramesLeaveInArgbUntilAnotherFormatIsChosen)
{
    // A plain TEST does not run the fixture's suite setup, so the core is initialized here before
    // its effect factory is used.
    InitializeMediaCore();
    CoreUtil::PhotoCoreFrameOut out(Core::CoreManager::Instance().GetEffectFactory());
    EXPECT_FALSE(out.Process(nullptr));
    EXPECT_EQ(out.Process(MakeFilled(PIX_FMT_BGRA, 4, 4, 100))->GetPixelFormat(), PIX_FMT_ARGB);
    EXPECT_EQ(out.Process(MakeFilled(PIX_FMT_RGB24, 4, 4, 100))->GetPixelFormat(), PIX_FMT_ARGB);

    out.SetSettings(Proc::SettingsColorspaceConverter({PIX_FMT_BGRA}, true));
    EXPECT_EQ(out.Process(MakeFilled(PIX_FMT_RGB24, 4, 4, 100))->GetPixelFormat(), PIX_FMT_BGRA);
}
