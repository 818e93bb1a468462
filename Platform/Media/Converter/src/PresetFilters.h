#pragma once

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Conf/IPreset.h>
#include <Korvel/Proc/IStreamAudio.h>
#include <Korvel/Proc/IStreamVideo.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Rv::Converting
{
// Puts the preset's resize and frame-rate filters over `video` and its resampler over `audio`
// (either may be null). Settings that keep the source's size, rate or samples add no filter.
void ApplyPresetFilters(const Korvel::Conf::IPreset& preset, boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& video,
                        boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& audio);

// True when the preset's video settings keep a source of this description: the same codec, size
// and frame rate.
bool KeepsVideoFormat(const Korvel::Conf::IPreset& preset, const Korvel::Conf::IFormatCodecVideo& source);
// True when the preset's sound settings keep a source of this description: the same codec, sample
// rate and channels.
bool KeepsAudioFormat(const Korvel::Conf::IPreset& preset, const Korvel::Conf::IFormatCodecAudio& source);
}
