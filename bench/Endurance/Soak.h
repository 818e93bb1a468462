#pragma once

#include "EnduranceOptions.h"

namespace Endurance
{
// The program started as a user starts it records the full 1920x1080 screen at 30 fps for
// `options.minutes` with system sound, a microphone (a source remapped from a second null sink's
// monitor), the synthetic web camera, cursor highlight and keystroke captions, while the pointer
// moves and keys are typed. The process's memory, threads, descriptors and CPU are sampled every
// 10 s; prints the samples, the targets against what was measured and the sync figures at the
// end. Returns the exit status.
int RunSoak(const Options& options);
}
