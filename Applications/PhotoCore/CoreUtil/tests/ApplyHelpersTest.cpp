// The apply helpers: shrinking to the effect's size limit and back with the alpha plane, the
// factory's keys, and the second input of two-input effects.

#include "BlocksTestSupport.h"

#include <Korvel/PhotoCore/ApplyEffectHelper.h>
#include <Korvel/PhotoCore/ApplyEffectHelperFactory.h>
#include <Korvel/PhotoCore/EffectApplier.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>

#include <Korvel/Proc/SettingsEffectAlphaExtractor.h>
#include <Korvel/Proc/SettingsEffectFlip.h>
#include <Korvel/Proc/SettingsEffectGrabCut.h>

#include <gtest/gtest.h>

#include <set>

using namespace BlocksTest;
using namespace Korvel::PhotoCore;

namespace
{
// Records the size it ran at and makes the frame opaque, as effects that drop alpha do.
struct RecordSizeAndDropAlpha
{
    // Static, because the registry creates the effect object and the tests never hold it. Each run
    // overwrites the value, so a test reads it right after its own run.
    static inline Conf::FrameInfo seen;
    static void Run(FramePtr& frame)
    {
        seen = frame->GetFrameInfo();
        auto plane = frame->GetPlane(0);
        // The walk starts at byte 3 and steps by 4, so it touches only the fourth byte of each
        // pixel and needs a four-byte format such as BGRA.
        for (std::uint32_t y = 0; y < plane.GetRowCount(); ++y)
            for (std::uint32_t x = 3; x < plane.GetRowWidth(); x += 4)
                plane.GetRow(y)[x] = 255;
    }
};

class PicCoreBlocksHelpers : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        InitializeMediaCore();
        // Registered once for the suite under class id 40, the number LimitedSettings must also
        // use for the applier to find this effect.
        Core::CoreManager::Instance().GetEffectRegistry().RegisterOneInputVideoEffect(
            TestProcSettings<40>::CLASS_ID, "RECORD", &OneInputTestEffect<RecordSizeAndDropAlpha>::Create, 0);
    }

    IEffectSettings::Ptr LimitedSettings(std::uint32_t maxWidth, std::uint32_t maxHeight)
    {
        IEffectSettings::Ptr settings = new TestEffectSettings<40, IEffectSettings::INPUT_ONE>();
        settings->HelperSetting().maxWidth = maxWidth;
        settings->HelperSetting().maxHeight = maxHeight;
        return settings;
    }

    // Runs the test effect through the applier with the helper the factory gives for its class.
    FramePtr Run(const FramePtr& frame, const IEffectSettings::Ptr& settings)
    {
        // The order matters: the helper prepares from the untouched frame, the applier then runs
        // the effect, and Postprocess works on whatever is left in element 0. The second element
        // stays null because the effect takes one input.
        const auto helper = factory.Create(settings->GetClassId());
        helper->PrepareEffect({frame}, settings, core);
        IPhotoCoreDrawer::IDataVideoList frames{frame, nullptr};
        CoreUtil::ApplyEffect(frames, settings, core, helper, nullptr, timer, nullptr);
        helper->Postprocess(frames[0]);
        return frames[0];
    }

    Core::PerformanceTimer timer;
    boost::intrusive_ptr<IPhotoCoreUndo> undo;
    // Members are initialised in declaration order, so timer and undo must stay above the factory
    // that is built from them. The undo pointer is still null at that moment.
    Helpers::ApplyEffectHelperFactory factory{timer, undo};
    SettingsCore core;
};

std::uint8_t AlphaPattern(std::uint32_t x, std::uint32_t y)
{
    // The sum can pass 255 and then wraps: at (4999, 1499) it is 249 + 149 = 398, stored as 142.
    // The four points checked in the first test give 0, 142, 195 and 106, none of them the 255 the
    // effect writes, so a lost alpha plane would show.
    return static_cast<std::uint8_t>(x / 20 + y / 10);
}
}

TEST_F(PicCoreBlocksHelpers, AFrameAboveTheLimitRunsHalvedAndComesBackFullWithItsAlpha)
{
    const FramePtr frame = MakeFrame(PIX_FMT_BGRA, 5000, 1500, [](std::uint32_t x, std::uint32_t y, std::uint32_t b) {
        return b == 3 ? AlphaPattern(x, y) : std::uint8_t(90);
    });
    const FramePtr result = Run(frame, LimitedSettings(2048, 2048));

    // The width is halved until it fits: 5000, 2500, 1250, since 2500 is still above 2048. The
    // height of 1500 already fits and is left alone, so the two sides shrink independently.
    EXPECT_EQ(RecordSizeAndDropAlpha::seen.width, 1250u);
    EXPECT_EQ(RecordSizeAndDropAlpha::seen.height, 1500u);
    ASSERT_EQ(result->GetFrameInfo().width, 5000u);
    ASSERT_EQ(result->GetFrameInfo().height, 1500u);
    EXPECT_EQ(result->GetPixelFormat(), PIX_FMT_BGRA);
    for (const auto& [x, y] : {std::pair{0u, 0u}, std::pair{4999u, 1499u}, std::pair{2500u, 700u}, std::pair{123u, 1001u}})
        EXPECT_EQ(ByteAt(result, x, y, 3), AlphaPattern(x, y)) << x << "," << y;
}

TEST_F(PicCoreBlocksHelpers, AFrameAtTheLimitOrWithoutLimitIsNotResized)
{
    // The first pair equals the frame size, which shows that the limit itself is still allowed.
    // The second is the largest 32-bit value, which stands for no limit.
    for (const auto& [maxWidth, maxHeight] : {std::pair{64u, 48u}, std::pair{0xFFFFFFFFu, 0xFFFFFFFFu}})
    {
        const FramePtr frame = MakeFilled(PIX_FMT_BGRA, 64, 48, 77);
        const FramePtr result = Run(frame, LimitedSettings(maxWidth, maxHeight));
        EXPECT_EQ(RecordSizeAndDropAlpha::seen.width, 64u);
        EXPECT_EQ(RecordSizeAndDropAlpha::seen.height, 48u);
        EXPECT_EQ(result->GetFrameInfo().width, 64u);
        // The effect wrote 255 here, so 77 means the helper put the alpha back even though no
        // resize took place.
        EXPECT_EQ(ByteAt(result, 10, 10, 3), 77) << "the alpha comes back";
    }
}

TEST_F(PicCoreBlocksHelpers, TheFactoryKeys)
{
    // Gives the helper's apply settings as a number, or -1 when the cast to the common helper type
    // fails. The local smart pointer keeps the helper alive while the raw pointer is read.
    const auto applySettingsOf = [&](const std::string& key) {
        const auto helper = factory.Create(key);
        const auto* common = dynamic_cast<const Helpers::ApplyEffectHelper*>(helper.get());
        return common ? int(common->GetApplySettings()) : -1;
    };
    EXPECT_EQ(applySettingsOf(Proc::SettingsEffectAlphaExtractor::CLASS_ID), 16);
    EXPECT_EQ(applySettingsOf("NO_SUCH_EFFECT_S"), 4);
    EXPECT_EQ(applySettingsOf(Proc::SettingsEffectFlip::CLASS_ID), 18);
    EXPECT_EQ(applySettingsOf(Helpers::IApplyEffectHelper::ALPHA_HELPER), -1) << "a bare alpha helper";
    EXPECT_NE(dynamic_cast<Helpers::TwoInputEffectHelper*>(factory.Create(Proc::SettingsEffectGrabCut::CLASS_ID).get()),
              nullptr);

    IEffectSettings::Ptr settings = LimitedSettings(1, 1);
    // PrepareEffect accepts an empty frame list and still writes the helper's apply settings into
    // the settings object, so the caller's settings change.
    factory.Create(Proc::SettingsEffectAlphaExtractor::CLASS_ID)->PrepareEffect({}, settings, core);
    EXPECT_EQ(settings->GetHelperSettings().applyMode, 16);
}

TEST_F(PicCoreBlocksHelpers, TwoInputRunWithoutAnyMaskFailsWithCodeOne)
{
    undo = IPhotoCoreUndo::Create(ioPath(), [] { return std::string("unused"); });
    // This undo entry has a null mask, and the frame list below has a null second element, so the
    // helper finds a second input in neither place.
    undo->Add(SettingsCore(), MakeFilled(PIX_FMT_BGRA, 8, 8, 1), nullptr, Info());
    Helpers::TwoInputEffectHelper helper(timer, undo, static_cast<HelperSettings::ApplySettings>(0));
    IPhotoCoreDrawer::IDataVideoList frames{MakeFilled(PIX_FMT_BGRA, 8, 8, 1), nullptr};
    try
    {
        helper.PrepareFrames(frames, LimitedSettings(0xFFFFFFFFu, 0xFFFFFFFFu), core);
        FAIL() << "no exception";
    }
    catch (const PhotoCoreException& e)
    {
        ASSERT_NE(GetPhotoCoreError(e), nullptr);
        EXPECT_EQ(*GetPhotoCoreError(e), PhotoCoreError::MaskMissing);
        ASSERT_NE(boost::get_error_info<TagLevelID>(e), nullptr);
    }
}

TEST_F(PicCoreBlocksHelpers, TheSecondInputFollowsTheShrunkFirstAndKeepsItsLabels)
{
    // A label mask of the full size: 1 on the left half, 2 on the right half.
    const FramePtr labels = MakeFrame(PIX_FMT_GRAY8, 200, 100, [](std::uint32_t x, std::uint32_t, std::uint32_t) {
        return std::uint8_t(x < 100 ? 1 : 2);
    });
    undo = IPhotoCoreUndo::Create(ioPath(), [] { return std::string("unused"); });
    undo->Add(SettingsCore(), MakeFilled(PIX_FMT_BGRA, 200, 100, 1), labels, Info());
    Helpers::TwoInputEffectHelper helper(timer, undo, static_cast<HelperSettings::ApplySettings>(0));

    IPhotoCoreDrawer::IDataVideoList frames{MakeFilled(PIX_FMT_BGRA, 200, 100, 1), nullptr};
    helper.PrepareFrames(frames, LimitedSettings(64, 0xFFFFFFFFu), core);

    // 200 halves to 100, which is still above 64, and then to 50. The mask has to reach the same
    // size, because the effect reads both inputs together.
    ASSERT_EQ(frames[0]->GetFrameInfo().width, 50u);
    ASSERT_TRUE(frames[1]);
    EXPECT_EQ(frames[1]->GetFrameInfo().width, 50u);
    EXPECT_EQ(frames[1]->GetFrameInfo().height, 100u);
    std::set<int> values;
    for (std::uint32_t y = 0; y < 100; y += 9)
        for (std::uint32_t x = 0; x < 50; ++x)
            values.insert(ByteAt(frames[1], x, y));
    EXPECT_EQ(values, (std::set<int>{1, 2})) << "labels are never blended";
    // Four columns become one, so the label border moves from 100 to 25: column 24 is the last one
    // with label 1 and column 25 the first with label 2.
    EXPECT_EQ(ByteAt(frames[1], 24, 0), 1);
    EXPECT_EQ(ByteAt(frames[1], 25, 0), 2);
    EXPECT_EQ(undo->GetMask(NO_INDEX)->GetFrameInfo().width, 200u) << "the stored mask stays as it was";
}
