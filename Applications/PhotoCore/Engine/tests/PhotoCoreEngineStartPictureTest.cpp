// Editing steps that start from the stored picture without copying it: whatever the effects do,
// the stored earlier picture stays byte for byte as it was, and the results are those of the
// effects run on a picture of their own.

#include "EngineTestSupport.h"

#include <Korvel/PhotoCore/FrameGeometrySettings.h>
#include <Korvel/PhotoCore/ReflectedEffectSettings.h>

#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsEffectBlur.h>

#include <functional>
#include <string>

using namespace EngineTest;

namespace
{
// The blur writes its frame in place: a step of it must start from a copy.
class BlurSettings : public EffectSettingsOneInput<Proc::SettingsEffectBlur, BlurSettings>
{
public:
    using EffectSettingsOneInput::EffectSettingsOneInput;
};

IEffectSettings::Ptr Crop(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height)
{
    return CropSettings::Create(Proc::SettingsEffectCrop(x, y, width, height));
}
// Counts in quarter turns, so 2 is a half turn and keeps the width and height, while 1 and 3 swap
// them.
IEffectSettings::Ptr Turn(int quarters)
{
    return TransposeSettings::Create(Proc::SettingsEffectTranspose(quarters));
}
IEffectSettings::Ptr Flip(bool vertical, bool horizontal)
{
    return FlipSettings::Create(Proc::SettingsEffectFlip(vertical, horizontal));
}
IEffectSettings::Ptr Resize(int frameSize)
{
    return ResizeSettings::Create(
        Proc::SettingsResizer(frameSize, Proc::SettingsResizer::MODE_STRETCH, 0, 0));
}
IEffectSettings::Ptr Blur()
{
    return BlurSettings::Create(Proc::SettingsEffectBlur(Proc::SettingsEffectBlur::ALGORITHM_GAUSSIAN, 2, 2));
}

// The effects run one after another, straight from the media core, on a copy of the picture.
FramePtr Expected(const FramePtr& picture, const std::vector<IEffectSettings::Ptr>& effects)
{
    // The deep copy keeps the caller's picture intact, since the effects may write into the frame
    // they are given.
    FramePtr frame = picture->Copy(Proc::IDataVideo::COPY_DEEP);
    for (const auto& effect : effects)
    {
        auto run = Core::CoreManager::Instance()->GetEffectFactory()->CreateOneInputEffectVideo(
            effect->GetEffectSettings().GetClassId(), Proc::ImplNames::DEFAULT, nullptr);
        run->SetSettings(effect->GetEffectSettings());
        // The same pointer goes through all the effects, so each one works on the result of the
        // one before, just as in a step run in list order.
        run->Process(frame);
    }
    return frame;
}

// Whether the pixels of plane 0 of the two frames lie in one piece of memory, wholly or in part.
bool SharePixels(const FramePtr& a, const FramePtr& b)
{
    // The const reference selects the const overload of GetPlane, so the check asks for the pixels
    // only to read them.
    const auto first = static_cast<const Proc::IDataVideo&>(*a).GetPlane(0);
    const auto second = static_cast<const Proc::IDataVideo&>(*b).GetPlane(0);
    const std::uint8_t* firstEnd = first.GetRow(first.GetRowCount() - 1) + first.GetRowWidth();
    const std::uint8_t* secondEnd = second.GetRow(second.GetRowCount() - 1) + second.GetRowWidth();
    // Two half-open ranges overlap when each begins before the other ends. For [0, 100) and [100,
    // 200) the second test, 100 < 100, fails, so neighbouring blocks do not count as shared. Both
    // planes need at least one row, and rows that follow each other upwards in memory.
    return first.GetRow(0) < secondEnd && second.GetRow(0) < firstEnd;
}

// The step is stored under this name, and the test later asks the engine for the package by the
// same name.
const std::string TESTED_STEP = "tested step";

// The effects come from a function because they are needed twice, once for the engine and once for
// the expected picture. Each call builds new settings objects, so nothing the engine changes in
// its own can reach the comparison.
struct Case
{
    std::string name;
    std::function<std::vector<IEffectSettings::Ptr>()> effects;
};

class PicCoreEngineStartPicture : public EngineFixture
{
};
}

TEST_F(PicCoreEngineStartPicture, AStepLeavesTheStoredPictureItStartedFromAsItWas)
{
    // The list mixes effects that change the size, keep it, or change nothing at all. Even a flip
    // with nothing to flip and a resize to the same size must be stored as a step. The crops stay
    // inside the 16 by 12 picture: the first ends at column 11 and row 9.
    const std::vector<Case> cases{
        {"crop", [] { return std::vector{Crop(2, 3, 9, 6)}; }},
        {"quarter turn", [] { return std::vector{Turn(1)}; }},
        {"half turn", [] { return std::vector{Turn(2)}; }},
        {"three quarter turns", [] { return std::vector{Turn(3)}; }},
        {"mirror", [] { return std::vector{Flip(false, true)}; }},
        {"upside down", [] { return std::vector{Flip(true, false)}; }},
        {"flip with nothing to flip", [] { return std::vector{Flip(false, false)}; }},
        {"half size", [] { return std::vector{Resize(Proc::SettingsResizer::FRAME_SIZE_HALF_ORIGINAL)}; }},
        {"the same size", [] { return std::vector{Resize(Proc::SettingsResizer::FRAME_SIZE_ORIGINAL)}; }},
        {"crop, turn and flip", [] { return std::vector{Crop(1, 1, 10, 8), Turn(1), Flip(true, true)}; }},
        {"blur, which writes its frame", [] { return std::vector{Blur()}; }},
        {"turn, then blur", [] { return std::vector{Turn(1), Blur()}; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const FramePtr picture = Picture(PIX_FMT_RGB24, 16, 12);
        Open(picture);
        // These bytes are taken before the step and compared again after the undo, which is how a
        // write into the stored picture would be noticed.
        const std::vector<std::uint8_t> before = Pixels(engine->GetVideo());
        ASSERT_EQ(before, Pixels(picture));

        SettingsCore step = Step(c.effects());
        step.effects.package.name = TESTED_STEP;
        engine->ApplyEffect(step, {});
        ASSERT_EQ(engine->GetCurrentIndex(), 1u) << "one step stored";
        const FramePtr started = engine->GetVideoPackage(TESTED_STEP);
        ASSERT_TRUE(started);
        // If the result lay in the stored picture's memory, a later write to one would change the
        // other, even though the pixel comparisons of this step might still pass.
        EXPECT_FALSE(SharePixels(engine->GetVideoPure(), started)) << "the step keeps pixels of its own";
        const FramePtr expected = Expected(picture, c.effects());
        const FramePtr result = engine->GetVideo();
        EXPECT_EQ(result->GetFrameInfo().width, expected->GetFrameInfo().width);
        EXPECT_EQ(result->GetFrameInfo().height, expected->GetFrameInfo().height);
        const std::vector<std::uint8_t> applied = Pixels(result);
        EXPECT_EQ(applied, Pixels(expected));

        // Undo brings the stored picture back and redo the stored result, so both are checked as
        // they are kept and not just as they were first computed.
        engine->Undo();
        EXPECT_EQ(Pixels(engine->GetVideo()), before) << "the stored picture was written";
        engine->Redo();
        EXPECT_EQ(Pixels(engine->GetVideo()), applied);
        // Called by hand so that each case starts with a new engine. The test framework calls it
        // once more after the test, so it has to bear being run twice.
        TearDown();
    }
}
