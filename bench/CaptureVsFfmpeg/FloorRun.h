#pragma once

#include "BenchOptions.h"
#include "Measures.h"

#include <string>

namespace Bench
{
// The floor: the engine's own H.264 encoder (same settings and threading, made by the program's
// encoder factory) encoding `frames` frames of the recording in `path`, decoded beforehand to
// YUV 4:2:0 and held in memory, as fast as it can. Runs in a child process (this program with
// --floor) so that its memory and time are its own.
Result MeasureFloor(const std::string& path, const Options& options, long frames);

// The child's side: prints "cpu_seconds max_rss_mb" on stdout. Returns the exit code.
int RunFloorChild(int argc, char** argv);
}
