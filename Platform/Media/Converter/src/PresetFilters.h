#pragma once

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
}
