#pragma once

#include <sys/types.h>

namespace Endurance
{
// What a running process holds, read from /proc.
struct ProcessSample
{
    double seconds = 0.0;    // since the sampling began
    double rssMb = 0.0;      // resident memory
    int threads = 0;
    int descriptors = 0;     // open file descriptors
    double cpuSeconds = 0.0; // user + system time so far
    bool valid = false;      // false: the process is gone
};

ProcessSample SampleProcess(pid_t pid, double seconds);
}
