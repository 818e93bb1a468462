#pragma once

#include "KeptSpans.h"

#include <Korvel/Proc/IStreamAudio.h>
#include <Korvel/Proc/IStreamVideo.h>

#include <boost/intrusive_ptr.hpp>

#include <vector>

namespace Korvel::Rv::Converting
{
// Puts the core's cut filter over the streams (either may be null) so that only `kept` remains,
// on one closed time line. Throws ProcException (TRANSCODING_ERROR_FILTER_FAILURE) when the core
// has no cut filter.
void ApplyCuts(const std::vector<Span>& kept, boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& video,
               boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& audio);
}
