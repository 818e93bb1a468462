/*
 * Exercises the preset reader and writer against presets built in memory. A preset goes into
 * PresetMutator through SetPreset, Mutate applies a group of optional settings, and GetPreset
 * hands the result to PresetAccessor or to a direct look at the stream settings. The reading tests
 * fix what comes back when a stream or one of its nodes is absent. The writing tests fix which
 * stream is changed, how numbers are stored, and that a failed Mutate leaves the preset as it was.
 */
#include <MultiMedia/PresetAccessor.h>
#include <MultiMedia/PresetMutator.h>

#include "TestPresets.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace TestPresets;
using Korvel::Rv::MultiMedia::IPresetMutator;
using Korvel::Rv::MultiMedia::PresetAccessor;
using Korvel::Rv::MultiMedia::PresetMutator;

namespace
{
// Runs the call and gives the first line of the runtime_error it throws. An empty result means
// nothing was thrown, so comparing with an expected message also catches a call that wrongly
// succeeds. Exceptions of other types pass through to the test.
template <class F>
std::string RuntimeErrorText(F&& call)
{
    try
    {
        call();
    }
    catch (const std::runtime_error& e)
    {
        // The text comes first; the call stack follows after a line break.
        const std::string what = e.what();
        // Without a line break find gives npos, and substr then returns the whole text.
        return what.substr(0, what.find('\n'));
    }
    return std::string();
}
}

TEST(PresetAccessorTest, WithoutPresetEverythingIsEmpty)
{
    const PresetAccessor accessor;
    EXPECT_FALSE(accessor.IsValid());
    EXPECT_FALSE(accessor.IsVideoAvailable());
    EXPECT_FALSE(accessor.IsAudioAvailable());
    // One check covers the whole group: the expression is true as soon as one getter returns a
    // value.
    EXPECT_FALSE(accessor.FrameSizeMode() || accessor.Resolution() || accessor.FPS() || accessor.ResizeMode()
                 || accessor.VideoCodec() || accessor.VideoBitrateMode() || accessor.VideoBitrate());
    EXPECT_FALSE(accessor.AudioCode() || accessor.AudioBitrateMode() || accessor.AudioBitrate()
                 || accessor.AudioSampleRate() || accessor.AudioLayout());
}

TEST(PresetAccessorTest, ReadsTheFirstStreamOfEachType)
{
    // The vp8 stream has the default bitrate of 8000000, so reading the wrong video stream would
    // show up in both the codec and the bitrate.
    const PresetAccessor accessor(Make({VideoStream("h264", 5000000000LL), VideoStream("vp8"), AudioStream()}));
    EXPECT_EQ(*accessor.VideoCodec(), "h264");
    // Bitrates keep all 64 bits (a 32-bit read would give 705032704).
    EXPECT_EQ(*accessor.VideoBitrate(), 5000000000ULL);
    EXPECT_EQ(*accessor.VideoBitrateMode(), IFormatCodec::TAG_BITRATE_MODE_CBR);
    EXPECT_EQ(accessor.Resolution()->width, 1280u);
    EXPECT_EQ(accessor.Resolution()->height, 720u);
    EXPECT_EQ(*accessor.FrameSizeMode(), IResize::FRAME_SIZE_CUSTOM);
    EXPECT_EQ(*accessor.ResizeMode(), IResize::MODE_SMART_FIT);
    EXPECT_EQ(*accessor.FPS(), Property::Rational(30, 1));
    EXPECT_EQ(*accessor.AudioCode(), "aac");
    EXPECT_DOUBLE_EQ(*accessor.AudioBitrate(), 128000.0);
    EXPECT_DOUBLE_EQ(*accessor.AudioSampleRate(), 48000.0);
    EXPECT_EQ(*accessor.AudioLayout(), IFormatCodecAudio::TAG_CH_LAYOUT_STEREO);
}

TEST(PresetAccessorTest, MissingPartsGiveEmptyValues)
{
    const PresetAccessor audioOnly(Make({AudioStream()}, "m4a", "ipod"));
    EXPECT_FALSE(audioOnly.IsVideoAvailable());
    EXPECT_FALSE(audioOnly.VideoCodec() || audioOnly.Resolution() || audioOnly.FPS());
    EXPECT_EQ(*audioOnly.AudioCode(), "aac");

    // The same stream is cut down in two steps: first the width and the frame-rate node go, later
    // the whole resize filter. Each accessor therefore sees one more part gone.
    Property video = VideoStream();
    video[IFilterResize::CLASS_ID][SettingsResizer::CLASS_ID].RemoveChild(IFormatCodecVideo::TAG_WIDTH);
    video.RemoveChild(SettingsFilterFrameRate::CLASS_ID);
    const PresetAccessor noWidth(Make({video}));
    // A resolution with one side absent is still a value: the absent width reads as 0 and the
    // height stays 720. Only losing the resizer, as below, makes the resolution itself empty.
    EXPECT_EQ(noWidth.Resolution()->width, 0u);
    EXPECT_EQ(noWidth.Resolution()->height, 720u);
    EXPECT_FALSE(noWidth.FPS());
    EXPECT_FALSE(noWidth.IsAudioAvailable());

    video.RemoveChild(IFilterResize::CLASS_ID);
    const PresetAccessor noResizer(Make({video}));
    EXPECT_FALSE(noResizer.Resolution());
    EXPECT_FALSE(noResizer.FrameSizeMode());
    EXPECT_TRUE(noResizer.VideoCodec());
}

TEST(PresetMutatorTest, WritesTheFirstStreamsAndLeavesTheCallersPresetAlone)
{
    // Two video streams and one audio stream, so the video settings must land at index 0 and the
    // audio settings at index 2, with index 1 left alone.
    const auto original = Make({VideoStream(), VideoStream("vp8"), AudioStream()});
    PresetMutator mutator;
    mutator.SetPreset(original);

    IPresetMutator::VideoSettings video;
    video.frameSizeMode = IResize::FRAME_SIZE_ORIGINAL;
    video.resolution = Korvel::Proc::Size{1920, 1080};
    video.fps = Property::Rational(30000, 1001);
    video.resizeMode = IResize::MODE_UP_TO;
    // Too large for 32 bits, so a narrowing on the way in or out would change it.
    video.bitrate = 6000000000ULL;
    video.bitrateMode = IFormatCodec::TAG_BITRATE_MODE_VBR;
    mutator.Mutate(video);

    IPresetMutator::AudioSettings audio;
    // The fractions are chosen to tell truncation from rounding: 191999.9 must come back as
    // 191999, not 192000, and 44100.9 as 44100, not 44101.
    audio.bitrate = 191999.9;
    audio.sampleRate = 44100.9;
    audio.layout = IFormatCodecAudio::TAG_CH_LAYOUT_MONO;
    audio.bitrateMode = IFormatCodec::TAG_BITRATE_MODE_VBR;
    mutator.Mutate(audio);

    const auto first = mutator.GetPreset();
    const auto second = mutator.GetPreset();
    ASSERT_TRUE(first);
    // Each GetPreset call returns a separate object with equal stream settings, so a caller
    // holding one result does not share it with the next.
    EXPECT_NE(first.get(), second.get());
    for (std::uint32_t i = 0; i < first->GetStreamCount(); ++i)
        EXPECT_EQ(first->GetStreamSettings(i), second->GetStreamSettings(i));

    const PresetAccessor result(first);
    EXPECT_EQ(*result.FrameSizeMode(), IResize::FRAME_SIZE_ORIGINAL);
    EXPECT_EQ(result.Resolution()->width, 1920u);
    EXPECT_EQ(*result.FPS(), Property::Rational(30000, 1001));
    EXPECT_EQ(*result.ResizeMode(), IResize::MODE_UP_TO);
    EXPECT_EQ(*result.VideoBitrate(), 6000000000ULL);
    EXPECT_EQ(*result.VideoBitrateMode(), IFormatCodec::TAG_BITRATE_MODE_VBR);
    // Reads the node directly, past the accessor, to fix that the bitrate is stored as a signed
    // 64-bit integer.
    EXPECT_EQ(first->GetStreamSettings(0)[IPreset::KEY_FILTER_VIDEO_CODEC][IFormatCodec::TAG_BITRATE].GetInt64(),
              6000000000LL);
    EXPECT_DOUBLE_EQ(*result.AudioBitrate(), 191999.0);
    EXPECT_DOUBLE_EQ(*result.AudioSampleRate(), 44100.0);
    EXPECT_EQ(*result.AudioLayout(), IFormatCodecAudio::TAG_CH_LAYOUT_MONO);

    // The second video stream and the caller's preset are untouched.
    EXPECT_EQ(first->GetStreamSettings(1), VideoStream("vp8"));
    // SetPreset was given this very object, so equality with freshly built streams shows that both
    // Mutate calls worked on something else.
    EXPECT_EQ(original->GetStreamSettings(0), VideoStream());
    EXPECT_EQ(original->GetStreamSettings(2), AudioStream());
}

TEST(PresetMutatorTest, EdgeValues)
{
    const auto complete = Make({VideoStream(), AudioStream()});
    PresetMutator mutator;
    mutator.SetPreset(complete);
    // Default-constructed settings carry no values, and Mutate must then leave both streams
    // exactly as they were.
    mutator.Mutate(IPresetMutator::VideoSettings());
    mutator.Mutate(IPresetMutator::AudioSettings());
    EXPECT_EQ(mutator.GetPreset()->GetStreamSettings(0), complete->GetStreamSettings(0));
    EXPECT_EQ(mutator.GetPreset()->GetStreamSettings(1), complete->GetStreamSettings(1));

    // "-1" keeps the source's rate; a frame-rate node is created when missing.
    IPresetMutator::AudioSettings audio;
    audio.sampleRate = -1.0;
    mutator.Mutate(audio);
    EXPECT_DOUBLE_EQ(*PresetAccessor(mutator.GetPreset()).AudioSampleRate(), -1.0);

    Property video = VideoStream();
    video.RemoveChild(SettingsFilterFrameRate::CLASS_ID);
    mutator.SetPreset(Make({video}));
    IPresetMutator::VideoSettings fps;
    // A rate of 0/1 is a value that was set, not an unset one, so it must be written and read back
    // as zero.
    fps.fps = Property::Rational(0, 1);
    mutator.Mutate(fps);
    EXPECT_EQ(*PresetAccessor(mutator.GetPreset()).FPS(), Property::Rational(0, 1));

    // A null preset is accepted and replaces the earlier one, after which GetPreset gives null.
    mutator.SetPreset(nullptr);
    EXPECT_FALSE(mutator.GetPreset());
}

TEST(PresetMutatorTest, FailuresNameTheMissingPartAndChangeNothing)
{
    // Each variant lacks exactly one node of an otherwise complete stream, so the message can be
    // tied to that node. The resizer and the resampler sit two levels deep, and each level has its
    // own message.
    Property noResizer = VideoStream();
    noResizer.RemoveChild(IFilterResize::CLASS_ID);
    Property noResizerSettings = VideoStream();
    noResizerSettings[IFilterResize::CLASS_ID].RemoveChild(SettingsResizer::CLASS_ID);
    Property noVideoCodec = VideoStream();
    noVideoCodec.RemoveChild(IPreset::KEY_FILTER_VIDEO_CODEC);
    Property noAudioCodec = AudioStream();
    noAudioCodec.RemoveChild(IPreset::KEY_FILTER_AUDIO_CODEC);
    Property noResampleFilter = AudioStream();
    noResampleFilter.RemoveChild(SettingsFilterResample::CLASS_ID);
    Property noResampler = AudioStream();
    noResampler[SettingsFilterResample::CLASS_ID].RemoveChild(IResample::CLASS_ID);

    IPresetMutator::VideoSettings video;
    video.bitrate = 1000000u; // only the bitrate: the resize checks still come first
    video.resolution = Korvel::Proc::Size{640, 480};
    IPresetMutator::AudioSettings audio;
    audio.bitrate = 64000.0;

    struct Case
    {
        std::vector<Property> streams;
        // Chooses which settings the case passes to Mutate: video when true, audio when false.
        bool videoCall;
        const char* text;
    };
    const Case cases[] = {
        {{AudioStream()}, true, "Preset didn't have video stream."},
        {{noResizer}, true, "Preset didn't have filter resizer."},
        {{noResizerSettings}, true, "Preset didn't have stream settings resizer."},
        {{noVideoCodec}, true, "Preset didn't have video codec."},
        {{VideoStream()}, false, "Preset didn't have audio stream."},
        {{noAudioCodec}, false, "Preset didn't have audio codec."},
        {{noResampleFilter}, false, "Preset didn't have audio filter resampler."},
        {{noResampler}, false, "Preset didn't have audio resampler."},
    };
    for (const Case& c : cases)
    {
        // A new mutator for each case keeps one failure from affecting the next.
        PresetMutator mutator;
        mutator.SetPreset(Make(c.streams));
        const std::string text = RuntimeErrorText([&] {
            if (c.videoCall)
                mutator.Mutate(video);
            else
                mutator.Mutate(audio);
        });
        EXPECT_EQ(text, c.text);
        // Shows that the checks come before the first write. With the video codec gone the resizer
        // is still there, so writing 640x480 early would replace 1280x720. With the resample
        // filter gone, writing the bitrate early would turn 128000 into 64000.
        EXPECT_EQ(mutator.GetPreset()->GetStreamSettings(0), c.streams.front()) << c.text;
    }

    // A mutator that never received a preset refuses both kinds of settings with the same message.
    PresetMutator empty;
    EXPECT_EQ(RuntimeErrorText([&] { empty.Mutate(video); }), "Invalid preset for mutating.");
    EXPECT_EQ(RuntimeErrorText([&] { empty.Mutate(audio); }), "Invalid preset for mutating.");
}
