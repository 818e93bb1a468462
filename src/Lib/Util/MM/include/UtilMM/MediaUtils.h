#pragma once

#include <Korvel/Conf/FrameInfo.h>
#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Conf/IPreset.h>
#include <Korvel/Conf/SampleInfo.h>
#include <Korvel/Core/Property.h>
#include <Korvel/Proc/IStreamReader.h>
#include <Korvel/ioPath.h>

#include <boost/intrusive_ptr.hpp>

#include <string>

namespace Korvel::Rv
{
// The streams of a local media file as raw (encoded) streams, read through the media core's
// parser: each stream has its own duration and seeks to the key frame at or before the target
// (the streams of the file seek together). A file that cannot be opened throws
// Korvel::Proc::ParserException with TagFilename and TagTranscodingErrorCode 2 (no such file),
// 3 (cannot be opened) or 4 (no readable audio or video).
boost::intrusive_ptr<Proc::IStreamReader> CreateStreamReader(const ioPath& path);

// A copy of the settings of the preset's first stream of `type`, or an unnamed empty property.
Core::Property GetStreamSettingsByType(const std::string& type, const boost::intrusive_ptr<const Conf::IPreset>& preset);

// The frame the preset's resize settings make of the codec's frame (width, height, pixel aspect
// as the codec gives them); all zero when the preset has no video stream. A video stream without
// its resize node throws the property tree's PropertyException.
Conf::FrameInfo GetFrameInfo(const boost::intrusive_ptr<const Conf::IPreset>& preset,
                             const boost::intrusive_ptr<const Conf::IFormatCodecVideo>& codec);

// The samples the preset's resample settings make of the codec's: the resampler's layout, rate
// and (when it names one) sample format, every unset field filled from the codec. All unset
// (Init(-1, -1, 0)) when the preset has no audio stream.
Conf::SampleInfo GetSampleInfo(const boost::intrusive_ptr<const Conf::IPreset>& preset,
                               const boost::intrusive_ptr<const Conf::IFormatCodecAudio>& codec);

// A new description of the preset's video output for an input of `codec`, corrected by the
// constraint data of its codec and its container; null without a video stream or without a size.
// A frame rate that is not positive (0/1 or the "as the source" mark) leaves the rate unset.
boost::intrusive_ptr<Conf::IFormatCodecVideo> CorrectFormatCodec(
    const boost::intrusive_ptr<const Conf::IPreset>& preset, const boost::intrusive_ptr<const Conf::IFormatCodecVideo>& codec);

// The same for the audio output; the codec id CODEC_ID_AUTO is resolved from the input codec, else
// from the container's default streams. Null without an audio stream or when every sample value is
// unset. The bitrate is copied when the preset's codec node has one.
boost::intrusive_ptr<Conf::IFormatCodecAudio> CorrectFormatCodec(
    const boost::intrusive_ptr<const Conf::IPreset>& preset, const boost::intrusive_ptr<const Conf::IFormatCodecAudio>& codec);
}
