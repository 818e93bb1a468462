#pragma once

#include "BenchOptions.h"
#include "Measures.h"

#include <string>

namespace Bench
{
// Records the same screen area with ffmpeg's x11grab device and libx264 with the engine's
// encoder settings (ultrafast, baseline, key frame every 25 frames, no B-frames, CRF 23).
Result RecordWithFfmpeg(const std::string& path, const Options& options);
}
