// The width and height helper of the advanced dialog and the one-line preset descriptions.

#include "TestPresets.h"

#include <MMWidgets/PresetDescription.h>
#include <MMWidgets/SideSizeCalculator.h>

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Proc/IFilterResample.h>
#include <Korvel/Proc/IResample.h>

#include <gtest/gtest.h>

namespace
{
using namespace MMWidgetsTesting;
using Korvel::Proc::Size;
using Korvel::Rv::Util::SideSizeCalculator;

TEST(SideSizeCalculator, LimitsEvenSidesAndAspectTable)
{
    struct Case
    {
        const char* name;
        double ratio;
        Size size;
        bool keep;
        bool even;
        Size expected;
    };
    const Case cases[] = {
        {"both too large, wide: height from the width, not clamped again", 16.0 / 9.0, {5000, 3000}, true, true,
         {4096, 2304}},
        {"only the width too small: height from the width", 0.5, {20, 100}, true, true, {32, 64}},
        {"both too small, tall: height from the width", 0.5, {10, 10}, true, true, {32, 64}},
        {"both too small, wide: width from the height", 2.0, {10, 10}, true, true, {64, 32}},
        {"only the height too large: width from the height", 16.0 / 9.0, {1000, 3000}, true, true, {3840, 2160}},
        {"without the lock only clamps", 16.0 / 9.0, {5000, 3000}, false, true, {4096, 2160}},
        {"too wide and too flat: clamps only", 2.0, {5000, 10}, true, true, {4096, 32}},
        {"in range: odd sides made even", 16.0 / 9.0, {1921, 1081}, false, true, {1920, 1080}},
        {"in range: limits alone keep odd sides", 16.0 / 9.0, {1921, 1081}, false, false, {1921, 1081}},
        {"ratio 0 never derives", 0.0, {20, 100}, true, true, {32, 100}},
    };
    for (const Case& c : cases)
    {
        SideSizeCalculator calculator;
        calculator.SetAspectRatio(c.ratio);
        const Size result = c.even ? calculator.CorrectResolutionToEvenSides(c.size, c.keep)
                                   : calculator.CheckSidesWithLimits(c.size, c.keep);
        EXPECT_EQ(result.width, c.expected.width) << c.name;
        EXPECT_EQ(result.height, c.expected.height) << c.name;
    }
}

TEST(SideSizeCalculator, OtherSideFromThePrimaryOne)
{
    SideSizeCalculator calculator;
    calculator.SetAspectRatio(16.0 / 9.0);
    EXPECT_EQ(calculator.CalculateSidesWithAspectRatio({1280, 1}, 0), (Size{1280, 720}));
    EXPECT_EQ(calculator.CalculateSidesWithAspectRatio({1, 720}, 1), (Size{1280, 720}));
    EXPECT_EQ(calculator.CalculateSidesWithAspectRatio({5, 7}, 2), (Size{5, 7}));
    calculator.SetAspectRatio(0.0);
    EXPECT_EQ(calculator.CalculateSidesWithAspectRatio({5, 7}, 0), (Size{5, 7}));
}

PresetPtr WithResample(const std::string& id, std::int64_t rate, const std::string& layout)
{
    IPresetMutator::AudioSettings audio;
    audio.sampleRate = static_cast<double>(rate);
    audio.layout = layout;
    return WithAudio(id, audio);
}

TEST(PresetDescription, PartsOfVideoAndAudioPresets)
{
    auto upTo = CustomVideo(1280, 720, 30);
    upTo.resizeMode = Korvel::Proc::IResize::MODE_UP_TO;
    auto fitTo = upTo;
    fitTo.resizeMode = Korvel::Proc::IResize::MODE_SMART_FIT;
    auto plain = upTo;
    plain.resizeMode = Korvel::Proc::IResize::MODE_AUTO;
    const auto nothing = Korvel::Conf::IPreset::Create("none", "None", "bin", "", nullptr, {});
    Korvel::Core::Property untyped("0");
    untyped.SetChild(Korvel::Conf::IPreset::KEY_FILTER_VIDEO_CODEC);
    const auto noType = Korvel::Conf::IPreset::Create("untyped", "Untyped", "bin", "", nullptr, {untyped});
    Korvel::Core::Property videoWithoutResizer("0");
    videoWithoutResizer.SetChildT(Korvel::Conf::IPreset::KEY_TYPE_ID, Korvel::Conf::IPreset::STREAM_TYPE_VIDEO);
    videoWithoutResizer.SetChild(Korvel::Conf::IPreset::KEY_FILTER_VIDEO_CODEC)
        .SetChildT(Korvel::Conf::IFormatCodec::TAG_CODEC_ID, std::string("h264"));
    const auto broken = Korvel::Conf::IPreset::Create("broken", "Broken", "mp4", "", nullptr, {videoWithoutResizer});

    const struct
    {
        PresetPtr preset;
        const char* expected;
    } cases[] = {
        {CataloguePreset("mp4_h_264"), "H.264, AAC, Original"},
        {WithVideo("mp4_h_264", upTo), "H.264, AAC, up to 1280x720"},
        {WithVideo("mp4_h_264", fitTo), "H.264, AAC, fit to 1280x720"},
        {WithVideo("mp4_h_264", plain), "H.264, AAC, 1280x720"},
        {CataloguePreset("gif"), "GIF, Original"},
        {CataloguePreset("mp3"), "MP3, Same as input"},
        {WithResample("m4a_aac", 48000, "stereo"), "AAC, 48000, Stereo"},
        {nothing, "Original codec"},
        {noType, "Original codec"},
        {broken, "Original codec"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Korvel::Rv::UI::GetPresetDescription(c.preset).toStdString(), c.expected) << c.expected;
}
}
