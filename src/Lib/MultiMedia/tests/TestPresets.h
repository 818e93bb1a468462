/*
 * Builds complete property trees for one video or one audio stream and wraps a list of them, with
 * a container description, into a preset. Tests start from a full stream and remove children to
 * get the incomplete shapes, so the nesting built here decides which node each removal hits.
 * Values that tests expect, such as 1280x720 at 30/1 or stereo at 48000, are set here.
 */
#pragma once

// Presets of the shapes the export settings use, built in memory.

#include <Korvel/Conf/IFormatCodec.h>
#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Conf/IPreset.h>
#include <Korvel/Proc/IFilterResize.h>
#include <Korvel/Proc/IResample.h>
#include <Korvel/Proc/IResize.h>
#include <Korvel/Proc/SettingsFilterFrameRate.h>
#include <Korvel/Proc/SettingsFilterResample.h>
#include <Korvel/Proc/SettingsResizer.h>

#include <cstdint>
#include <string>
#include <vector>

namespace TestPresets
{
using Korvel::Core::Property;
using namespace Korvel::Conf;
using namespace Korvel::Proc;

inline Property VideoStream(const std::string& codecId = "h264", std::int64_t bitrate = 8000000)
{
    Property stream;
    stream.SetChildT(IPreset::KEY_TYPE_ID, IPreset::STREAM_TYPE_VIDEO);
    // SetChild returns a reference to the new node inside the stream. Holding it by reference
    // matters, since values set on a copy would not reach the tree.
    Property& codec = stream.SetChild(IPreset::KEY_FILTER_VIDEO_CODEC);
    codec.SetChildT(IFormatCodec::TAG_CODEC_ID, codecId);
    codec.SetChildT(IFormatCodec::TAG_BITRATE_MODE, IFormatCodec::TAG_BITRATE_MODE_CBR);
    codec.SetChildT(IFormatCodec::TAG_BITRATE, bitrate);
    // The resizer settings lie inside the resize filter's node, so the chained calls create both
    // levels.
    Property& resizer = stream.SetChild(IFilterResize::CLASS_ID).SetChild(SettingsResizer::CLASS_ID);
    resizer.SetChildT(IResize::FRAME_SIZE_MODE, IResize::FRAME_SIZE_CUSTOM);
    // The casts pass 64-bit integers, like the bitrate, where a plain literal would be an int.
    resizer.SetChildT(IFormatCodecVideo::TAG_WIDTH, std::int64_t(1280));
    resizer.SetChildT(IFormatCodecVideo::TAG_HEIGHT, std::int64_t(720));
    resizer.SetChildT(IResize::MODE, IResize::MODE_SMART_FIT);
    stream.SetChild(SettingsFilterFrameRate::CLASS_ID)
        .SetChildT(IFormatCodecVideo::TAG_FPS, Property::Rational(30, 1));
    return stream;
}

inline Property AudioStream(const std::string& codecId = "aac", std::int64_t bitrate = 128000)
{
    Property stream;
    stream.SetChildT(IPreset::KEY_TYPE_ID, IPreset::STREAM_TYPE_AUDIO);
    Property& codec = stream.SetChild(IPreset::KEY_FILTER_AUDIO_CODEC);
    codec.SetChildT(IFormatCodec::TAG_CODEC_ID, codecId);
    codec.SetChildT(IFormatCodec::TAG_BITRATE_MODE, IFormatCodec::TAG_BITRATE_MODE_CBR);
    codec.SetChildT(IFormatCodec::TAG_BITRATE, bitrate);
    // Nested like the video resizer: the filter's node holds the resampler's node, which holds the
    // rate and the layout.
    Property& resampler = stream.SetChild(SettingsFilterResample::CLASS_ID).SetChild(IResample::CLASS_ID);
    resampler.SetChildT(IFormatCodecAudio::TAG_SAMPLE_RATE, std::int64_t(48000));
    resampler.SetChildT(IFormatCodecAudio::TAG_LAYOUT, IFormatCodecAudio::TAG_CH_LAYOUT_STEREO);
    return stream;
}

// The order of the list gives the stream indexes: in Make({VideoStream(), AudioStream()}) the
// video is stream 0 and the audio stream 1. Extension and container are passed separately and may
// differ, as in "m4a" with "ipod".
inline boost::intrusive_ptr<IPreset> Make(const std::vector<Property>& streams, const std::string& extension = "mp4",
                                          const std::string& container = "mp4")
{
    auto format = IFormatFile::Create();
    format->SetContainer(container);
    return IPreset::Create("test_preset", "Test preset", extension, "test", format, streams);
}
}
