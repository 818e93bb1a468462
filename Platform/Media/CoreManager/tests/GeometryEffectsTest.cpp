// The crop and flip effects of the media core.

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/EffectException.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsEffectCrop.h>
#include <Korvel/Proc/SettingsEffectFlip.h>

#include <gtest/gtest.h>

#include <cstdint>

using namespace Korvel;

namespace
{
using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;

// A 4 x 3 BGRA frame whose pixel (x, y) holds x in byte 0, y in byte 1 and 7 in bytes 2 and 3.
FramePtr Numbered()
{
    FramePtr frame = Proc::DataVideoFF::Create(PIX_FMT_BGRA, Conf::FrameInfo{4, 3, 1, 1});
    auto plane = frame->GetPlane(0);
    for (std::uint32_t y = 0; y < 3; ++y)
        for (std::uint32_t x = 0; x < 4; ++x)
        {
            std::uint8_t* pixel = plane.GetRow(y) + 4 * x;
            pixel[0] = std::uint8_t(x);
            pixel[1] = std::uint8_t(y);
            pixel[2] = pixel[3] = 7;
        }
    return frame;
}

std::pair<int, int> At(const FramePtr& frame, std::uint32_t x, std::uint32_t y)
{
    const std::uint8_t* pixel = static_cast<const Proc::IDataVideo&>(*frame).GetPlane(0).GetRow(y) + 4 * x;
    return {pixel[0], pixel[1]};
}

template <class Settings>
void RunGeometry(const Settings& settings, FramePtr& frame)
{
    auto effect = Core::CoreManager::Instance().GetEffectFactory()->CreateOneInputEffectVideo(Settings::CLASS_ID,
                                                                                               Proc::ImplNames::DEFAULT);
    effect->SetSettings(settings);
    effect->Process(frame);
}
}

TEST(KvCoreManagerGeometryEffects, CropKeepsAnIndependentCopyOfTheRectangle)
{
    const FramePtr original = Numbered();
    FramePtr frame = original;
    RunGeometry(Proc::SettingsEffectCrop(1, 1, 2, 2), frame);
    ASSERT_EQ(frame->GetFrameInfo().width, 2u);
    ASSERT_EQ(frame->GetFrameInfo().height, 2u);
    EXPECT_EQ(At(frame, 0, 0), std::make_pair(1, 1));
    EXPECT_EQ(At(frame, 1, 1), std::make_pair(2, 2));
    frame->GetPlane(0).GetRow(0)[0] = 99;
    EXPECT_EQ(At(original, 1, 1), std::make_pair(1, 1)) << "the crop owns its pixels";

    for (const auto& rectangle : {Proc::SettingsEffectCrop(3, 0, 2, 1), Proc::SettingsEffectCrop(0, 0, 0, 3)})
    {
        FramePtr refused = Numbered();
        EXPECT_THROW(RunGeometry(rectangle, refused), Proc::EffectException);
    }
}

TEST(KvCoreManagerGeometryEffects, FlipTurnsAndMirrorsIntoANewFrame)
{
    struct Case
    {
        bool vertical, horizontal;
        std::pair<int, int> atOrigin, atFarCorner;
    };
    for (const Case& c : {Case{true, false, {0, 2}, {3, 0}}, Case{false, true, {3, 0}, {0, 2}},
                          Case{true, true, {3, 2}, {0, 0}}})
    {
        const FramePtr original = Numbered();
        FramePtr frame = original;
        RunGeometry(Proc::SettingsEffectFlip(c.vertical, c.horizontal), frame);
        EXPECT_EQ(At(frame, 0, 0), c.atOrigin) << c.vertical << c.horizontal;
        EXPECT_EQ(At(frame, 3, 2), c.atFarCorner) << c.vertical << c.horizontal;
        EXPECT_EQ(At(original, 0, 0), std::make_pair(0, 0)) << "the input frame stays as it was";
    }
}
