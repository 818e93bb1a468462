#pragma once

#include "GatedStream.h"

#include <Korvel/Proc/IMuxer.h>
#include <Korvel/Proc/IStreamRaw.h>
#include <Korvel/Rv/Converter/IConversionJob.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <vector>

namespace Korvel::Rv::Converting
{
// Writes the packet streams into `muxer` (which it closes) behind `gate` on the stream processor,
// telling `events` how far the output has come of `duration` µs (below 1 until the end). Returns
// once everything is written or the gate was closed; rethrows the processor's failure. The
// streams are terminated on the way out.
void WriteStreams(const std::vector<boost::intrusive_ptr<Proc::IStreamRaw>>& streams,
                  const boost::intrusive_ptr<Proc::IMuxer>& muxer, StreamGate& gate, IConversionJobEvents& events,
                  std::int64_t duration);
}
