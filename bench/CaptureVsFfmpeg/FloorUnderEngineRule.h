#pragma once

#include "Measures.h"

#include "Korvel/Proc/DataVideoFF.h"

#include <boost/intrusive_ptr.hpp>

#include <vector>

namespace Bench
{
// The engine's encoder on `frames` (already converted, held in memory) handed over as a recording
// hands its grabbed frames, with the engine's own rule for the frames it cannot keep: each picture
// is "grabbed" at no cost on its turn of the frame-rate limiter and stamped with the recording
// clock's time, then goes through the screen chain's duration correctors and its bounded frame
// queue (the engine's own links, with the engine's bound for this frame rate and size) to the
// encoder. When the encoder falls behind, the queue drops frames as in a recording, and the
// encoder puts what it gets on its frame grid. The result counts the encoded packets and their
// span, as a recording's file is counted, and the process time of the run.
Result EncodeUnderEngineRule(const std::vector<boost::intrusive_ptr<Korvel::Proc::DataVideoFF>>& frames, int fps);
}
