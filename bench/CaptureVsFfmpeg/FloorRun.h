#pragma once

#include "BenchOptions.h"
#include "Measures.h"

#include <string>

namespace Bench
{
// The floor: the engine's own H.264 encoder (same settings and threading, made by the program's
// encoder factory) encoding `frames` pictures of the content on the screen, grabbed beforehand on
// the frame grid, converted to YUV 4:2:0 with the engine's conversion and all held in memory; only
// the encoding is timed. Measured twice on the same pictures: paced, each picture handed over at
// its time on the frame grid as a recording hands them, and flat out, as fast as the encoder takes
// them. An encoder fed at the frame rate costs more per picture than one running flat out (its
// threads wake for every picture and find cold caches and slowed-down cores), a cost every
// recorder pays; the paced floor is what grabbing and conversion are measured against. Runs in a
// child process (this program with --floor) so that its memory and time are its own; the content
// must still be showing.
//
// A third run hands pictures over, one for every place on the frame grid of the engine's recording,
// as a recording hands its grabbed frames, with the engine's own rule for the frames it cannot
// keep (FloorUnderEngineRule.h): the frames the encoder alone would have dropped at this rate,
// counted as a recording's are (empty places on the frame grid). The CPU figures stay those of the
// first two runs, which encode every picture: a run that drops frames encodes fewer and would look
// cheaper for it.
struct Floor
{
    Result paced;
    Result flatOut;
    Result underEngineRule;
};
// `frames` pictures for the runs that encode every one; the run under the engine's rule is handed
// one for each of the `places` on the frame grid that the engine's recording spans.
Floor MeasureFloor(const Options& options, long frames, long places);

// The child's side: prints "paced_cpu_seconds flat_out_cpu_seconds max_rss_mb" and the run under
// the engine's rule, "cpu_seconds frames settled_frames duration first_packet_ms", on one line of
// stdout. Returns the exit code.
int RunFloorChild(int argc, char** argv);
}
